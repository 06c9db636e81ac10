#pragma once
// Numbers of the interface texts of "RBS.plist" (BoPoint::RB) used by the save slots, the settings and
// the growth chart, in one place: the plist only ever grows at its end.
namespace InterfaceTexts {

enum : int {
    kSlotEmpty = 61,      // 空
    kSlotDate = 62,       // 第{Y}年{M}月
    kSlotName = 63,       // {NAME}　{AGE}岁
    kSlotOverwrite = 64,  // asks before saving over a slot
    kSlotReplace = 65,    // asks before loading over the running game
    kMusicVolume = 66,
    kEffectVolume = 67,
    kTextSpeed = 68,
    kAutoSpeed = 69,
    kSlotSaved = 70,  // 存好了
    kAge = 71,        // 年龄
};

}  // namespace InterfaceTexts
