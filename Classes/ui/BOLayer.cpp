/*
 * Takes the screen's frame sheets before the base layer enters and releases them before it exits.
 */
#include "ui/BOLayer.h"

BOLayer* BOLayer::create() {
    return eng::createObject<BOLayer>();
}

bool BOLayer::init() {
    return eng::Layer::init();
}

void BOLayer::onEventFin(EventOverlay* /*layer*/) {}

void BOLayer::onEnter() {
    sheets_.take();
    eng::Layer::onEnter();
}

void BOLayer::onExit() {
    sheets_.release();
    eng::Layer::onExit();
}
