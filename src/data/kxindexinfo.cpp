#include "data/kxindexinfo.h"

const char* KxIndexInfo::GetCaption(int32_t unit, int32_t)
{
    caption_ = std::to_string(unit);
    return caption_.c_str();
}
