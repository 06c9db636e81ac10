#include "ui/BOLayer.h"

BOLayer* BOLayer::create() {
    return eng::createObject<BOLayer>();
}

bool BOLayer::init() {
    return eng::Layer::init();
}

void BOLayer::onEventFin(EventLayer* /*layer*/) {}
