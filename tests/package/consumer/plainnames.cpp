// Hosts written before the <Vanechart/...> names keep including the headers by their file names,
// and the system's own headers stay reachable beside them: <error.h> is the C library's.
#include <error.h>
#include <time.h>

#include <fileops.h>
#include <plotvane.h>
#include <printoptions.h>

QString chartTitle()
{
    // Names only the C library's headers declare: ours must not have taken their place.
    [[maybe_unused]] auto report = &::error;
    [[maybe_unused]] auto now = &::time;
    return QStringLiteral("Consumer");
}
