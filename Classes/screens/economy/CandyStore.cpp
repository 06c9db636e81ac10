/*
 * Compiles the dessert shop's screen template; the behaviour comes from ItemStore.
 */
#include "screens/economy/CandyStore.h"

template class ScreenOf<CandyStore, ItemStore>;
