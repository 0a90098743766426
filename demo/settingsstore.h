// Plotvane Test: the per-user settings store, one file per application under the user's
// configuration folder. Unlike QSettings it gives entries back in the order they were written
// and takes any text as a key (whole paths included). Tests point it at a temporary folder.
#pragma once

#include <QList>
#include <QString>
#include <utility>

class SettingsStore
{
public:
    using Entry = std::pair<QString, QString>;

    // The store of application "Company\Name" in folder: folder/Company/Name.json.
    SettingsStore(const QString &folder, const QString &application);
    // The store of the current user: the folder is the generic configuration location.
    explicit SettingsStore(const QString &application);

    QString fileName() const { return m_fileName; }

    // Every entry of section in the order written; empty when the file or section is missing.
    // A damaged file reads as empty and is reported once through Vanechart::UiServices.
    QList<Entry> entries(const QString &section) const;
    // Writes fail with Vanechart::Error 75, leaving the file as it was.
    // Keys compare without regard to case; a key already present keeps its place.
    void setValue(const QString &section, const QString &key, const QString &value);
    void remove(const QString &section, const QString &key);
    // Replaces every entry of section by entries in one write.
    void replaceSection(const QString &section, const QList<Entry> &entries);

private:
    using Section = std::pair<QString, QList<Entry>>;
    QList<Section> read() const;
    // The entries of section, which is added when missing.
    static QList<Entry> &sectionEntries(QList<Section> &sections, const QString &name);
    void write(const QList<Section> &sections);

    QString m_fileName;
    mutable bool m_damageReported = false;
};
