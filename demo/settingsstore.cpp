// Plotvane Test: the per-user settings store, kept as a small JSON file per application.
#include "settingsstore.h"

#include <Vanechart/Error>
#include <Vanechart/SaveFileCommit>
#include <Vanechart/UiServices>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Far beyond what the program writes; a larger file is not ours and is not read into memory.
constexpr qint64 maxFileSize = 4 * 1024 * 1024;
// The error number write() throws.
constexpr qint32 fileAccessError = 75;

QString storeFileName(const QString &folder, const QString &application)
{
    QStringList parts;
    // Each backslash-separated part becomes a folder level; empty, "." and ".." parts are dropped
    // and "/" inside a part becomes "_", so the file stays below folder: a/b\..\c gives
    // folder/a_b/c.json.
    for (const QString &part : application.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (part != QLatin1String(".") && part != QLatin1String(".."))
            parts.append(QString(part).replace(QLatin1Char('/'), QLatin1Char('_')));
    }
    return QDir(folder).filePath(parts.join(QLatin1Char('/')) % QStringLiteral(".json"));
}

qsizetype indexOfKey(const QList<SettingsStore::Entry> &entries, const QString &key)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Keys match without regard to case, and the first match wins.
        if (entries.at(i).first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

SettingsStore::SettingsStore(const QString &folder, const QString &application)
    : m_fileName(storeFileName(folder, application))
{ }

SettingsStore::SettingsStore(const QString &application)
    : SettingsStore(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), application)
{ }

QList<SettingsStore::Entry> SettingsStore::entries(const QString &section) const
{
    // The whole file is read on every call, and the first section whose name matches without
    // regard to case is taken.
    for (const Section &s : read()) {
        if (s.first.compare(section, Qt::CaseInsensitive) == 0)
            return s.second;
    }
    return {};
}

void SettingsStore::setValue(const QString &section, const QString &key, const QString &value)
{
    QList<Section> sections = read();
    QList<Entry> &list = sectionEntries(sections, section);
    const qsizetype i = indexOfKey(list, key);
    // A new key goes at the end, keeping the written order.
    if (i < 0)
        list.append(Entry(key, value));
    else
        list[i].second = value;
    write(sections);
}

void SettingsStore::remove(const QString &section, const QString &key)
{
    QList<Section> sections = read();
    QList<Entry> &list = sectionEntries(sections, section);
    const qsizetype i = indexOfKey(list, key);
    if (i < 0)
        return;
    list.removeAt(i);
    write(sections);
}

void SettingsStore::replaceSection(const QString &section, const QList<Entry> &entries)
{
    QList<Section> sections = read();
    // The section is created when missing, even for an empty list.
    sectionEntries(sections, section) = entries;
    write(sections);
}

QList<SettingsStore::Entry> &SettingsStore::sectionEntries(
    QList<Section> &sections, const QString &name)
{
    for (Section &section : sections) {
        if (section.first.compare(name, Qt::CaseInsensitive) == 0)
            return section.second;
    }
    // New sections go at the end; the returned reference holds only until sections changes again.
    sections.append(Section(name, {}));
    return sections.last().second;
}

QList<SettingsStore::Section> SettingsStore::read() const
{
    QFile file(m_fileName);
    // A missing file is no damage and leaves the report flag as it is.
    if (!file.exists())
        return {};
    QList<Section> sections;
    // A file that is too large, or that cannot be opened, counts as damaged without being parsed.
    bool sound = file.open(QIODevice::ReadOnly) && file.size() <= maxFileSize;
    QJsonDocument document;
    if (sound) {
        QJsonParseError error {};
        document = QJsonDocument::fromJson(file.read(maxFileSize), &error);
        sound = error.error == QJsonParseError::NoError && document.isArray();
    }
    // The expected form is an array of objects {"section": text, "entries": [[key, value], ...]};
    // anything else marks the file unsound, and a failed parse leaves an empty array, so the loop
    // adds nothing.
    for (const QJsonValue &s : document.array()) {
        const QJsonObject object = s.toObject();
        const QJsonValue name = object.value(QLatin1String("section"));
        const QJsonValue list = object.value(QLatin1String("entries"));
        if (!name.isString() || !list.isArray()) {
            sound = false;
            break;
        }
        Section section(name.toString(), {});
        for (const QJsonValue &e : list.toArray()) {
            const QJsonArray pair = e.toArray();
            if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) {
                sound = false;
                break;
            }
            section.second.append(Entry(pair.at(0).toString(), pair.at(1).toString()));
        }
        sections.append(section);
    }
    if (sound) {
        // A good read clears the flag, so later damage is reported again.
        m_damageReported = false;
        return sections;
    }
    // Damage is reported once until a good read or a write clears the flag; the caller sees no
    // settings either way.
    if (!m_damageReported) {
        m_damageReported = true;
        Vanechart::UiServices::current()->messageBox(
            QStringLiteral("The settings file %1 cannot be read; its settings are ignored.")
                .arg(QDir::toNativeSeparators(m_fileName)),
            Vanechart::UiServices::Icon::Warning, QStringLiteral("Error!"));
    }
    return {};
}

void SettingsStore::write(const QList<Section> &sections)
{
    QJsonArray list;
    for (const Section &section : sections) {
        QJsonArray entries;
        for (const Entry &entry : section.second)
            entries.append(QJsonArray { entry.first, entry.second });
        list.append(QJsonObject {
            { QStringLiteral("section"), section.first }, { QStringLiteral("entries"), entries } });
    }
    // A file that could not be read is kept beside the new one rather than overwritten.
    if (m_damageReported) {
        // Any earlier .damaged copy is removed first so that the rename can take its name.
        const QString keep = m_fileName % QStringLiteral(".damaged");
        QFile::remove(keep);
        QFile::rename(m_fileName, keep);
        m_damageReported = false;
    }
    // The folders leading to the file are created as needed.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    // QSaveFile writes to a temporary file and replaces the store only when committed; it is
    // discarded when open or write fails.
    QSaveFile file(m_fileName);
    QString failure;
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(list).toJson(QJsonDocument::Indented)) < 0)
        failure = file.errorString();
    else
        failure = Vanechart::commitWholeFile(file);
    // Any non-empty failure text, from the file or from commitWholeFile, is thrown with number 75
    // and the native path.
    if (!failure.isEmpty())
        throw Vanechart::Error(fileAccessError,
            QStringLiteral("Path/File access error: %1 (%2)")
                .arg(QDir::toNativeSeparators(m_fileName), failure));
}
