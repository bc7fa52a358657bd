/*
 * Reads one level row; the order of the calls is the record's byte layout, MiniMap last.
 */
#include "config/table/Level_General.h"

namespace config {

bool Level_General::readImpl() {
    ID = readInt();
    Type = readInt();
    Chpt = readInt();
    Level = readInt();
    MapItems = readLocalString();
    EnemyItems = readLocalString();
    Award = readLocalString();
    MiniMap = readInt();
    return true;
}

} // namespace config
