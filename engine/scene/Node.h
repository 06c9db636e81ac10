#pragma once
// The scene tree node. Origin bottom-left, y up; a child's position is in its parent's space.
// Children are kept sorted by z-order, then by order of addition.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "scene/Renderer.h"
#include "scene/Stage.h"

namespace eng {

class Action;
class Touch;

class Node : public Ref {
  public:
    Node();
    static Node* create();
    virtual bool init();
    ~Node() override;

    // Inspection (driver, tests).
    virtual const char* className() const { return "Node"; }
    virtual std::string pictureName() const { return {}; }
    virtual std::string displayedText() const { return {}; }

    // Geometry.
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }  // x scale; equal to y when set with setScale(s)
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Mirroring of the node's own drawing (pictures); children are not mirrored.
    virtual void setFlipX(bool flip) { flipX_ = flip; }
    virtual void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    // When set (layers, scenes), the position is that of the bottom-left corner whatever the anchor;
    // the anchor still centres scale and rotation.
    void ignoreAnchorPointForPosition(bool ignore);

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isVisibleOnStage() const;

    void setZOrder(int z);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Colour and opacity; the displayed values are own x parent's displayed (cascading).
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    Color3B getDisplayedColor() const;
    uint8_t getDisplayedOpacity() const;
    // Whether this node's colour and opacity pass on to its children (a colour layer's are its fill's).
    virtual bool cascadesColorAndOpacity() const { return true; }

    // Children.
    static constexpr int kNoTag = -1;
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int z);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The topmost ancestor (the scene when on stage).
    Node* root();
    // The scheduler, actions and design size of the stage this node was made for.
    const Stage& stage() const { return *stage_; }

    // Stage callbacks. Overrides must call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules of the node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Scheduling. Callbacks receive the time since their last call. Schedules and actions of a node off
    // the stage are paused, and resume when it enters.
    using ScheduleCallback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void scheduleUpdate();  // calls update(dt) every frame
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every `interval` seconds (0: every frame), first after `delay`, repeat+1 times (kRepeatForever).
    void schedule(const std::string& key, ScheduleCallback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    // Once, after `delay` seconds.
    void scheduleOnce(const std::string& key, ScheduleCallback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Transforms.
    // Cached until the position, anchor, size, scale, rotation or parent changes.
    const AffineTransform& nodeToParentTransform() const;
    const AffineTransform& nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& localPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The node's (0, 0, contentSize) rectangle in its parent's space.
    Rect boundingBox() const;

    // Drawing: visit skips invisible nodes, draws children with z < 0, then draw(), then the rest.
    virtual void visit(Renderer* renderer, const DrawState& parentState);
    virtual void draw(Renderer* renderer, const DrawState& state);
    // The state this node is drawn with under a parent drawn with `parentState`.
    DrawState stateUnder(const DrawState& parentState) const;
    void setGrid(GridEffect* grid) { grid_ = grid; }
    GridEffect* grid() const { return grid_.get(); }

  protected:
    void insertChild(Node* child, int z);

  private:
    // The transform changed: the node's own and, through the parent stamps, every descendant's world one.
    void transformChanged() { localValid_ = worldValid_ = false; }

    Stage* stage_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool flipX_ = false, flipY_ = false;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    int zOrder_ = 0;
    int tag_ = kNoTag;
    uint64_t arrival_ = 0;
    std::string name_;
    Color3B color_;
    uint8_t opacity_ = 255;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained
    Ptr<GridEffect> grid_;
    // Cached transforms. The world one is valid while it was made from the current local one and from
    // the parent whose world transform carried `worldParentStamp_`; each remake takes a new stamp.
    mutable AffineTransform local_;
    mutable AffineTransform world_;
    mutable bool localValid_ = false;
    mutable bool worldValid_ = false;
    mutable const Node* worldParent_ = nullptr;
    mutable uint64_t worldParentStamp_ = 0;
    mutable uint64_t worldStamp_ = 0;
};

}  // namespace eng
