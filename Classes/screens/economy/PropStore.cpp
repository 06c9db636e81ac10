/*
 * Provides the one ScreenOf instantiation that the header declares extern.
 */
#include "screens/economy/PropStore.h"

template class ScreenOf<PropStore, ItemStore>;
