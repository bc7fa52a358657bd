// Layouts::Build: the JSON node tree to objects and widgets. Every value is checked; the first bad
// one fails the whole layout with its node path, so a broken file never yields half a screen.
#include "engine/assets/AssetCatalogue.h"
#include "engine/input/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {
namespace {

// Carries a message from any depth of the node recursion up to Build, which adds the layout name
// and discards the partial tree. Factories report failure by returning text instead, and
// addComponent turns that into this exception.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A function-local static is constructed on first use, so RegisterComponent works even when called
// from another file's static initializer.
std::map<std::string, Layouts::Factory>& factories() {
    static std::map<std::string, Layouts::Factory> map;
    return map;
}

// Reads one node's properties, with the node's path in every error.
class Reader {
public:
    Reader(const Json& j, std::string path) : j_(j), path_(std::move(path)) {}

    // Being noreturn lets choice end on a failure without returning a value.
    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw BuildError(fmt::format("node '{}': '{}' {}", path_, key, what));
    }
    // Only an absent key selects the fallback. A key present with null counts as given and fails
    // its type check, except in sprite, where null means no sprite.
    bool has(const char* key) const { return j_.contains(key); }
    float number(const char* key, float fallback) const {
        if (!has(key)) return fallback;
        if (!j_[key].is_number()) fail(key, "must be a number");
        return j_[key].get<float>();
    }
    int integer(const char* key, int fallback) const {
        if (!has(key)) return fallback;
        // The check looks at how the number is written: 3 passes, 3.0 does not.
        if (!j_[key].is_number_integer()) fail(key, "must be an integer");
        return j_[key].get<int>();
    }
    bool boolean(const char* key, bool fallback) const {
        if (!has(key)) return fallback;
        if (!j_[key].is_boolean()) fail(key, "must be true or false");
        return j_[key].get<bool>();
    }
    std::string string(const char* key, const std::string& fallback) const {
        if (!has(key)) return fallback;
        if (!j_[key].is_string()) fail(key, "must be a string");
        return j_[key].get<std::string>();
    }
    Vector2 vec2(const char* key, Vector2 fallback) const {
        if (!has(key)) return fallback;
        const auto& v = j_[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) fail(key, "must be [x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }
    Color color(const char* key, Color fallback) const {
        if (!has(key)) return fallback;
        Color c;
        if (!j_[key].is_string() || !ParseHtmlColor(j_[key].get<std::string>(), c)) fail(key, "must be a colour like \"#RRGGBBAA\"");
        return c;
    }
    // The table's length is deduced from the array, so a new entry needs no other change. Matching
    // is exact: "sliced" does not select "Sliced".
    template <class E, std::size_t N>
    E choice(const char* key, E fallback, const std::pair<const char*, E> (&options)[N]) const {
        if (!has(key)) return fallback;
        const std::string v = string(key, "");
        for (const auto& [name, value] : options)
            if (v == name) return value;
        fail(key, "has an unknown value '" + v + "'");
    }
    int layer(const char* key, int fallback) const {
        if (!has(key)) return fallback;
        const auto l = SortingLayerFromName(string(key, ""));
        if (!l) fail(key, "must be Background, Default, UI or Overlay");
        return *l;
    }
    SpriteRef sprite(const char* key) const {
        if (!has(key) || j_[key].is_null()) return nullptr;
        return AssetCatalogue::Get().LoadSprite(string(key, ""));
    }
    const Json& json() const { return j_; }
    const std::string& path() const { return path_; }

private:
    // A reference, not a copy, so the JSON must outlive the Reader. Here each Reader covers part
    // of the document passed to Build, which lives for the whole call.
    const Json& j_;
    std::string path_;
};

// These tables hold the spellings that layouts may use; an enum value without an entry cannot be
// selected from JSON.
constexpr std::pair<const char*, TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},   {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}};
constexpr std::pair<const char*, ImageType> kImageTypes[] = {
    {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
constexpr std::pair<const char*, FillMethod> kFillMethods[] = {
    {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
constexpr std::pair<const char*, ContentType> kContentTypes[] = {
    {"Standard", ContentType::Standard}, {"IntegerNumber", ContentType::IntegerNumber}, {"Alphanumeric", ContentType::Alphanumeric}};
constexpr std::pair<const char*, SpriteDrawMode> kDrawModes[] = {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}};
constexpr std::pair<const char*, SpriteMaskInteraction> kMaskModes[] = {
    {"None", SpriteMaskInteraction::None},
    {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
    {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}};

// The object's current values serve as fallbacks, so keys left out keep the class defaults.
void readGraphic(const Reader& r, Graphic& g) {
    g.color = r.color("color", g.color);
    g.raycastTarget = r.boolean("raycastTarget", g.raycastTarget);
}

// Links that name other nodes (an input field's text child) are resolved after the whole tree.
struct Link {
    Weak<InputField> field;
    // Both paths start at the field's own object, and an empty one means no link was given.
    std::string textPath, placeholderPath;
    std::string nodePath;
};

// Adds one component, chosen by its "type". Built-in names are tested first, so a factory
// registered as "Image", for example, is never reached. The component is attached before its
// values are read; a bad value throws with it already on the node, and Build then discards the
// whole tree.
void addComponent(GameObject& node, const Reader& r, std::vector<Link>& links) {
    const std::string type = r.string("type", "");
    if (type == "Canvas") {
        auto* c = node.AddComponent<Canvas>();
        c->sortingLayer = r.layer("sortingLayer", c->sortingLayer);
        c->sortingOrder = r.integer("sortingOrder", 0);
        c->overrideSorting = r.boolean("overrideSorting", false);
    } else if (type == "Image") {
        auto* img = node.AddComponent<Image>();
        readGraphic(r, *img);
        img->sprite = r.sprite("sprite");
        img->type = r.choice("imageType", ImageType::Simple, kImageTypes);
        img->fillMethod = r.choice("fillMethod", FillMethod::Radial360, kFillMethods);
        img->fillOrigin = r.integer("fillOrigin", 0);
        img->fillAmount = r.number("fillAmount", 1);
        img->fillClockwise = r.boolean("fillClockwise", true);
        img->preserveAspect = r.boolean("preserveAspect", false);
        // Must follow the sprite assignment, because SetNativeSize reads the sprite. The rect was
        // read before the components, so this replaces its size; without a sprite the rect's size
        // stays.
        if (r.boolean("nativeSize", false)) img->SetNativeSize();
    } else if (type == "RawImage") {
        auto* raw = node.AddComponent<RawImage>();
        readGraphic(r, *raw);
        raw->texture = r.sprite("texture");
    } else if (type == "Text") {
        auto* t = node.AddComponent<Text>();
        readGraphic(r, *t);
        t->text = r.string("text", "");
        t->fontSize = r.number("fontSize", t->fontSize);
        t->alignment = r.choice("alignment", TextAnchor::MiddleCenter, kAnchors);
        t->richText = r.boolean("richText", true);
        t->bold = r.boolean("bold", false);
        t->lineSpacing = r.number("lineSpacing", 1);
        t->wrap = r.boolean("wrap", true);
    } else if (type == "Button") {
        node.AddComponent<Button>()->interactable = r.boolean("interactable", true);
    } else if (type == "InputField") {
        auto* f = node.AddComponent<InputField>();
        f->characterLimit = r.integer("characterLimit", 0);
        f->contentType = r.choice("contentType", ContentType::Standard, kContentTypes);
        f->interactable = r.boolean("interactable", true);
        // The text links are not set yet, so this stores the text and Build's later Update shows
        // it. SetText applies neither the content type nor the limit; those checks are in Append.
        f->SetText(r.string("text", ""));
        // The named children do not exist yet, since buildNode creates children after the node's
        // components.
        links.push_back({f, r.string("textComponent", ""), r.string("placeholder", ""), r.path()});
    } else if (type == "SpriteRenderer") {
        auto* sr = node.AddComponent<SpriteRenderer>();
        sr->sprite = r.sprite("sprite");
        sr->color = r.color("color", sr->color);
        sr->sortingLayer = r.layer("sortingLayer", sr->sortingLayer);
        sr->sortingOrder = r.integer("sortingOrder", 0);
        sr->drawMode = r.choice("drawMode", SpriteDrawMode::Simple, kDrawModes);
        sr->size = r.vec2("size", sr->size);
        sr->maskInteraction = r.choice("maskInteraction", SpriteMaskInteraction::None, kMaskModes);
    } else if (type == "BoxCollider2D") {
        auto* box = node.AddComponent<BoxCollider2D>();
        box->offset = r.vec2("offset", {});
        box->size = r.vec2("size", {1, 1});
    } else if (auto it = factories().find(type); it != factories().end()) {
        // The factory receives the component's whole object, "type" included, and must check the
        // values itself; a non-empty return fails the layout.
        const std::string error = it->second(node, r.json());
        if (!error.empty()) throw BuildError(fmt::format("node '{}': component {}: {}", r.path(), type, error));
    } else {
        throw BuildError(fmt::format("node '{}': unknown component type '{}'", r.path(), type));
    }
}

// Gives the node a RectTransform even when it has no "rect"; the transform's defaults then stay.
void readRect(GameObject& node, const Reader& r) {
    auto* rt = node.AddComponent<RectTransform>();
    if (!r.has("rect")) return;
    const Json& j = r.json()["rect"];
    if (!j.is_object()) r.fail("rect", "must be an object");
    // Keeps the node's path, so an error inside the rect names the node and the inner key.
    const Reader rr(j, r.path());
    // A preset that explicit keys can override, because the reads below fall back to the values
    // set here. With "stretch" true and "anchorMax" [1, 0.5], the anchors run from 0, 0 to 1, 0.5
    // and the size delta stays zero.
    if (rr.boolean("stretch", false)) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
    }
    rt->anchorMin = rr.vec2("anchorMin", rt->anchorMin);
    rt->anchorMax = rr.vec2("anchorMax", rt->anchorMax);
    rt->pivot = rr.vec2("pivot", rt->pivot);
    rt->sizeDelta = rr.vec2("size", rt->sizeDelta);
    rt->SetAnchoredPosition(rr.vec2("pos", {}));
    // Applied after the position and size, and only when present: otherwise the zero fallback
    // would be written as a real offset.
    if (rr.has("offsetMin")) rt->SetOffsetMin(rr.vec2("offsetMin", {}));
    if (rr.has("offsetMax")) rt->SetOffsetMax(rr.vec2("offsetMax", {}));
}

// Builds a node, then its components, then its children, depth first. The recursion shares root
// and fields by reference: the first call sets both, and deeper calls only add to them. Root is
// set as soon as its object exists, so that Build can discard the tree whichever later step
// throws.
GameObject* buildNode(const Json& j, GameObject* parent, const std::string& parentPath, LayoutFields*& fields,
                      std::vector<Link>& links, GameObject*& root) {
    if (!j.is_object()) throw BuildError("node under '" + parentPath + "' is not an object");
    // If "name" is present but not a string, value() throws a JSON type error, which Build also
    // catches.
    const std::string name = j.value("name", std::string());
    if (name.empty() || name.find('/') != std::string::npos)
        throw BuildError("node under '" + parentPath + "' needs a \"name\" without '/'");
    // Slashes join the names, as in "panel/title" for a child "title" of the root "panel". A slash
    // inside a name would make such paths ambiguous, hence the check above.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const Reader r(j, path);
    GameObject* node = GameObject::Create(name, parent);
    if (!root) {
        root = node;
        fields = node->AddComponent<LayoutFields>();
    }
    node->SetActive(r.boolean("active", true));
    readRect(*node, r);
    const float z = r.number("z", 0);
    // Written after readRect, so nothing done for the rect can replace it.
    node->localPosition.z = z;
    if (r.has("scale")) {
        // One number scales x and y alike, and anything else must be a pair; z stays 1 either way.
        // So 2 gives 2, 2, 1 and [2, 3] gives 2, 3, 1.
        if (r.json()["scale"].is_number()) {
            const float s = r.number("scale", 1);
            node->localScale = {s, s, 1};
        } else {
            const Vector2 s = r.vec2("scale", {1, 1});
            node->localScale = {s.x, s.y, 1};
        }
    }
    node->localRotation = r.number("rotation", 0);
    if (r.has("field")) {
        const std::string field = r.string("field", "");
        if (field.empty()) r.fail("field", "must not be empty");
        // Several nodes may carry the same field. Each is recorded before its children are built,
        // which gives the document order that BindList relies on; Bind accepts only a single node.
        fields->nodes[field].emplace_back(node);
    }
    if (r.has("components")) {
        if (!j["components"].is_array()) r.fail("components", "must be a list");
        for (const auto& c : j["components"]) {
            if (!c.is_object()) r.fail("components", "must hold objects");
            // Components have no names, so their errors carry the path of the node that holds
            // them.
            addComponent(*node, Reader(c, path), links);
        }
    }
    if (r.has("children")) {
        if (!j["children"].is_array()) r.fail("children", "must be a list");
        // The result is not needed, because each child is created with this node as its parent.
        for (const auto& child : j["children"]) buildNode(child, node, path, fields, links, root);
    }
    return node;
}

} // namespace

// Registering a type again replaces its earlier factory.
void Layouts::RegisterComponent(const std::string& type, Factory factory) { factories()[type] = std::move(factory); }

// Builds the whole tree before resolving any link, so the children that input fields name exist by
// then. Both kinds of exception caught below become an error text. A failure before the first
// object is created leaves root null, with nothing to discard.
GameObject* Layouts::Build(const Json& doc, std::string_view layoutName, GameObject* parent, std::string& error) {
    GameObject* root = nullptr;
    try {
        if (!doc.is_object() || !doc.contains("root")) throw BuildError("no \"root\" node");
        LayoutFields* fields = nullptr;
        std::vector<Link> links;
        buildNode(doc["root"], parent, "", fields, links, root);
        fields->layout = std::string(layoutName);
        for (const auto& link : links) {
            InputField* f = link.field.get();
            // An empty path gives null without an error, while a path that finds nothing fails the
            // layout.
            auto resolve = [&](const std::string& rel, const char* what) -> GameObject* {
                if (rel.empty()) return nullptr;
                GameObject* target = f->gameObject()->FindChild(rel);
                if (!target) throw BuildError(fmt::format("node '{}': {} '{}' is not a child", link.nodePath, what, rel));
                return target;
            };
            if (GameObject* t = resolve(link.textPath, "textComponent")) {
                auto* text = t->GetComponent<Text>();
                if (!text) throw BuildError(fmt::format("node '{}': textComponent '{}' has no Text", link.nodePath, link.textPath));
                text->richText = false;  // typed angle brackets are text
                f->textComponent = text;
            }
            // A placeholder can be an Image as well as a Text, because the field only enables or
            // disables it.
            if (GameObject* p = resolve(link.placeholderPath, "placeholder"))
                f->placeholder = static_cast<Component*>(p->GetComponent<Graphic>());
            // Runs the field's refresh now that its links are set, so the text and the
            // placeholder's state match before the layout is returned.
            f->Update();
        }
        return root;
    } catch (const BuildError& e) {
        error = fmt::format("layout '{}': {}", layoutName, e.what());
    } catch (const Json::exception& e) {
        error = fmt::format("layout '{}': {}", layoutName, e.what());
    }
    if (root) {
        root->SetActive(false);
        GameObject::Destroy(root);
    }
    return nullptr;
}

} // namespace engine
