#pragma once

// The items' setters store a changed value and raise the item's Change event; an equal
// value changes nothing and raises nothing.
template<typename Item, typename T> void setAndNotify(Item *item, T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    if (item->Change)
        item->Change(item);
}
