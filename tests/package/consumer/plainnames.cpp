// Hosts written before the <Vanechart/...> names keep including the headers by their file names.
#include <fileops.h>
#include <plotvane.h>
#include <printoptions.h>

QString chartTitle()
{
    return QStringLiteral("Consumer");
}
