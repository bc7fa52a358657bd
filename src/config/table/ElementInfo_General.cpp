/*
 * Reads one catalogue row; the order of the calls is the record's byte layout.
 */
#include "config/table/ElementInfo_General.h"

namespace config {

bool ElementInfo_General::readImpl() {
    ID = readInt();
    Code = readInt();
    ResName = readLocalString();
    EleType = readLocalString();
    UpperCode = readInt();
    ConnectCode = readInt();
    return true;
}

} // namespace config
