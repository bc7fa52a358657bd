/*
 * Builds and edits the scene tree, finds objects by name and converts between local and world
 * space. Create and SetParent hand a unique_ptr to the World, which places the object under its
 * parent or among the roots. World-space values are worked out on request by climbing parent_,
 * while active state is pushed down the subtree when it changes. Renames, reorders and attached
 * components take a fresh stamp, and ChildRef compares child stamps to decide whether its
 * remembered result still holds.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"
#include "engine/util/Check.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Positive degrees turn x towards y: (1, 0) by 90 becomes (0, 1). z passes through unchanged.
Vector3 rotateZ(Vector3 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// One counter serves all objects, so a new object at a reused address cannot match a stamp
// remembered for the old one. The first value is 1, which leaves 0 free as the "nothing
// remembered" stamp.
std::uint64_t NewStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

// An inactive object hides its whole subtree from the search, even children that are active
// themselves.
GameObject* findIn(GameObject& o, std::string_view name) {
    if (!o.activeSelf()) return nullptr;
    if (o.name() == name) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (auto* found = findIn(*o.GetChild(i), name)) return found;
    return nullptr;
}

} // namespace

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    World::Get().adopt(std::move(owned), parent);
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    // An object already marked, directly or through an ancestor, is not queued a second time.
    if (!object || object->destroying_) return;
    object->markDestroying();
    World::Get().markForDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component) World::Get().markForDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) object->SetParent(nullptr, true);  // only roots persist
    object->persistent_ = true;
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& root : World::Get().roots())
        if (auto* found = findIn(*root, name)) return found;
    return nullptr;
}

GameObject::GameObject(std::string name)
    : name_(std::move(name)), childStamp_(NewStamp()), componentStamp_(NewStamp()) {}

GameObject::~GameObject() = default;

// Marks the subtree at once, so descendants answer isDestroying() before the frame ends.
void GameObject::markDestroying() {
    destroying_ = true;
    for (auto& child : children_) child->markDestroying();
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    // The parent's stamp changes, not this object's, because lookups by name search the parent's
    // child list.
    if (parent_) parent_->childrenChanged();
}

void GameObject::SetActive(bool value) {
    if (value == active_) return;
    active_ = value;
    refreshActive();
}

// Relies on the parent's flag being current, so the new flag is stored before the children are
// visited. Stops where nothing changed: setting an object active under an inactive parent leaves
// `now` false, and no component is listed.
void GameObject::refreshActive() {
    const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World& world = World::Get();
    for (auto& c : components_) {
        if (now) world.list(c.get());
        else world.unlist(c.get());
    }
    for (auto& child : children_) child->refreshActive();
}

void GameObject::childrenChanged() { childStamp_ = NewStamp(); }
void GameObject::componentsChanged() { componentStamp_ = NewStamp(); }

// For "panel/title" the first turn matches "panel" among the direct children and leaves "title"
// for the next. Inactive children match too, and the first of several equal names wins. An empty
// path never leaves this object and gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part) { next = child.get(); break; }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    // Climbs from the new parent to its root. Without this check a cycle would make the subtree
    // own itself, and the climbs through parent_ would not end.
    for (const GameObject* p = newParent; p; p = p->parent_)
        POPGROVE_CHECK(p != this, "an object is never moved under itself or its own subtree");
    // The world values depend on the old chain of parents, so they are read before detaching.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    auto owned = World::Get().detach(this);
    POPGROVE_CHECK(owned, "an object is listed by its parent (or the scene roots)");
    World::Get().adopt(std::move(owned), newParent);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Undoes the new parent's scale per axis: world scale 6 under a parent scale of 2 gives
        // local scale 3. An axis the parent scales to 0 gets 0 instead of a division by zero.
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
    }
}

// Gives 0 also when the object is not in the list, which is why SetSiblingIndex checks the entry
// it gets.
std::size_t GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : World::Get().roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;  // root order carries no meaning
    auto& list = parent_->children_;
    const std::size_t from = GetSiblingIndex();
    POPGROVE_CHECK(from < list.size() && list[from].get() == this, "an object is listed by its parent");
    // The index is the final position, counted after removal: in A B C D, moving A to 2 gives B C
    // A D. Larger values are clamped to the last place.
    index = std::min(index, list.size() - 1);
    auto owned = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    parent_->childrenChanged();
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

// Scale, then rotation, then translation, and then the same in each ancestor. Point (1, 0) with
// scale 2, rotation 90 and position (5, 0) goes to (2, 0), (0, 2) and (5, 2).
Vector3 GameObject::TransformPoint(Vector3 local) const {
    Vector3 p{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    p = rotateZ(p, localRotation) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost ancestor first. An axis with zero scale cannot
// be inverted and yields 0.
Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = rotateZ(p - localPosition, -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0,
            localScale.z != 0 ? p.z / localScale.z : 0};
}

// localPosition is already in the parent's space, so the climb starts at the parent; this object's
// own scale and rotation do not apply.
Vector3 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void GameObject::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles are summed without wrapping: 350 under a parent at 20 reads 370.
float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void GameObject::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

// A plain product per axis, which takes no account of rotations between the levels.
Vector3 GameObject::lossyScale() const {
    if (!parent_) return localScale;
    const Vector3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    POPGROVE_CHECK(raw->owner_ == nullptr, "a component is attached to one object, once");
    raw->owner_ = this;
    components_.push_back(std::move(component));
    componentsChanged();
    World::Get().registerComponent(raw);
    // Awake comes last, so it can already use its owner and find itself among the owner's
    // components.
    raw->Awake();
}

// For "a/b/c" the stamps kept are those of the start object, a and b; c's own children were never
// searched. They are compared from the outside in, so a deeper object is read only after the list
// that led to it proved unchanged. A null result is remembered too, until one of the searched
// lists changes.
GameObject* ChildRef::Resolve(GameObject& from) {
    // Unchanged children at each step mean the same object is found at the next.
    bool valid = from_.object == &from && from.childStamp() == from_.stamp;
    for (std::size_t i = 0; valid && i < deeper_.size(); ++i)
        valid = deeper_[i].object->childStamp() == deeper_[i].stamp;
    if (valid) return found_;
    // The walk of FindChild, remembering each object whose children it searched.
    from_ = {&from, from.childStamp()};
    deeper_.clear();
    const GameObject* current = &from;
    std::string_view path = path_;
    while (!path.empty() && current) {
        if (current != &from) deeper_.push_back({current, current->childStamp()});
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    found_ = const_cast<GameObject*>(current == &from ? nullptr : current);
    return found_;
}

} // namespace engine
