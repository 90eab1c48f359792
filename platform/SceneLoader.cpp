/*
 * Turns JSON files into object trees and hands scenes out as copies of a kept build. loadScene()
 * and templateRoot() take the parsed JSON from document(), which reads a file again when its time
 * or size changes, and pass it to build(). build() works in passes over one Build record: make the
 * whole tree, apply the "set" entries, resolve references, validate. Placing a template goes
 * through templateRoot() and so can enter build() again, with a record of its own. Bad data leaves
 * as a SceneError, which templateProblem() turns into text for the reader.
 */
#include "platform/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "platform/ComponentRegistry.h"
#include "platform/JsonReader.h"
#include "platform/SceneError.h"

namespace engine {

using nlohmann::json;

namespace {

// Builds the document as json::parse does, and keeps where the parser stopped:
// a number too large for a double comes as an error without a place of its own.
struct Builder : nlohmann::detail::json_sax_dom_parser<json> {
    using json_sax_dom_parser::json_sax_dom_parser;
    size_t stoppedAt = 0;
    bool parse_error(size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        stoppedAt = position;
        return json_sax_dom_parser::parse_error(position, token, e);
    }
};

}  // namespace

json SceneLoader::parseFile(const std::string& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(shownName, "", "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    json doc;
    Builder builder(doc);
    try {
        json::sax_parse(text, &builder);
        return doc;
    } catch (const json::exception& e) {
        // stoppedAt counts the bytes read, so the loop steps over those before the last one. With
        // stoppedAt 5 and no line break it passes indexes 0 to 3 and reports column 5; a line
        // break among them starts the next line at column 1. The bound on text.size() covers a
        // parser that stopped past the end.
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < builder.stoppedAt && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        // The parser's own words, after its own copy of the position.
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        if (what.rfind("parse error", 0) == 0)
            if (auto p = what.find(": "); p != std::string::npos) what = what.substr(p + 2);
        throw SceneError(shownName, "", "not valid JSON at line " + std::to_string(line) + ", column " +
                                            std::to_string(col) + ": " + what);
    }
}

namespace {

struct Parsed {
    timespec written;
    off_t size;
    std::shared_ptr<const json> doc;
};

}  // namespace

std::shared_ptr<const json> SceneLoader::document(const std::string& file) {
    // Files are named relative to assets/, or by a path of their own (files given to the validator).
    const std::string path = std::filesystem::path(file).is_absolute() ? file : assetsDir_ + "/" + file;
    // A file is parsed once in the process, and again when it changes on disk: every
    // loader shares the parsed files, as a headless run starts a new engine for each level.
    static std::map<std::string, Parsed> parsed;
    struct stat now {};
    // The stamp is taken before the file is read. A change made during the read then shows as a
    // newer stamp at the next call, and the file is read again.
    const bool seen = ::stat(path.c_str(), &now) == 0;
    auto it = parsed.find(path);
    // When stat fails, parseFile() is still called, so that its SceneError carries the name the
    // caller used. It runs before the map is changed, so a throw leaves an earlier entry as it
    // was.
    if (!seen || it == parsed.end() || it->second.written.tv_sec != now.st_mtim.tv_sec ||
        it->second.written.tv_nsec != now.st_mtim.tv_nsec || it->second.size != now.st_size)
        it = parsed.insert_or_assign(path, Parsed{now.st_mtim, now.st_size, std::make_shared<const json>(parseFile(path, file))})
                 .first;
    return it->second.doc;
}

// A placed template with "set" entries. They are applied once every object of the
// file is in place, so that a message can name the copy by its path.
struct SceneLoader::Placement {
    GameObject* copy;
    // Points into the document being built, as Pending::node does, so the JSON must outlive
    // build().
    const json* set;
    std::string pointer;
    std::string templateFile;
};

// One file being built: its objects in file order with their JSON, for the
// reference pass.
struct SceneLoader::Build {
    std::string file;
    std::string sceneName;
    int sceneNumber = -1;
    std::vector<GameObject*> roots;
    // Holds only ids written in this file. Those inside a placed template went into the Build of
    // the template's own file, so "#id" cannot reach into a copy.
    std::map<std::string, GameObject*> ids;
    struct Pending {
        Component* component;
        const json* node;
        std::string pointer;
    };
    // Components written in this file, a parent's before its children's. Those inside a placed
    // copy are absent: they had their reference pass and validation when the template was built.
    std::vector<Pending> components;
    std::vector<Placement> placements;

    // Finds the object a reference names: a text path, or {"path": ...} with an optional "scene"
    // that has to be this one. A path is "#id", or names joined by '/' that start at a root. On
    // failure it returns null and puts the reason in `why`.
    GameObject* resolve(const json& value, std::string& why) const {
        std::string path;
        if (value.is_object()) {
            if (!value.contains("path") || !value["path"].is_string()) {
                why = "expected {\"path\": ...}, found " + JsonReader::describe(value);
                return nullptr;
            }
            if (value.contains("scene")) {
                const json& s = value["scene"];
                bool same = (s.is_string() && s.get<std::string>() == sceneName) ||
                            (s.is_number_integer() && s.get<int>() == sceneNumber && sceneNumber >= 0);
                if (!same) {
                    why = "refers to an object of scene " + s.dump() +
                          "; an object can only refer to objects of its own scene (they are gone when another scene plays)";
                    return nullptr;
                }
            }
            path = value["path"].get<std::string>();
        } else if (value.is_string()) {
            path = value.get<std::string>();
        } else {
            why = "expected a path to an object, found " + JsonReader::describe(value);
            return nullptr;
        }
        if (!path.empty() && path[0] == '#') {
            auto it = ids.find(path.substr(1));
            if (it == ids.end()) why = "no object has the id \"" + path.substr(1) + "\" in " + file;
            return it == ids.end() ? nullptr : it->second;
        }
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        // Roots may share a name, so a failed search below one goes on to the next. For
        // "Panel/Title/Label" the root has to be "Panel" and find() gets "Title/Label"; a bare
        // "Panel" takes the first such root in file order.
        for (GameObject* r : roots) {
            if (r->name() != first) continue;
            if (slash == std::string::npos) return r;
            if (GameObject* o = r->find(path.substr(slash + 1))) return o;
        }
        why = "nothing at the path \"" + path + "\" in " + file;
        return nullptr;
    }
};

static std::string pointerJoin(const std::string& base, const std::string& token) { return base + "/" + token; }

static void transformFields(FieldVisitor& v, GameObject& obj) {
    field(v, "position", obj.localPosition);
    field(v, "rotation", obj.localRotation);
    field(v, "scale", obj.localScale);
}

// The value of an object's key, or nothing.
static const json* member(const json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

constexpr std::string_view kObjectKeys[] = {"name", "id", "active", "components", "children", "template", "set"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled"};

// What a placement may set on an object inside its copy besides component fields.
static bool isObjectProperty(const std::string& name) {
    return name == "active" || name == "position" || name == "rotation" || name == "scale";
}

static void objectProperties(FieldVisitor& v, GameObject& obj) {
    transformFields(v, obj);
    // Activity changes through setActive(), so the field is read into a local first, and the call
    // is made only when the value differs from the present one.
    bool active = obj.activeSelf();
    field(v, "active", active);
    if (active != obj.activeSelf()) obj.setActive(active);
}

// Makes the objects of one file, in an order that matters. A "set" entry or a reference may name
// an object further down the file, so both wait until every root stands in `b`, and the validate()
// loop comes last, when values and references are filled. The raw pointers in `b` stay good while
// the owning unique_ptrs move into parents and into `out`, since the objects themselves do not
// move.
std::vector<std::unique_ptr<GameObject>> SceneLoader::build(const std::string& file, const json& doc,
                                                            const std::string& sceneName, int sceneNumber,
                                                            bool isTemplate) {
    if (!doc.is_object()) throw SceneError(file, "", "expected an object {\"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment")
            throw SceneError(file, "/" + it.key(), "unknown field \"" + it.key() + "\" (a file holds \"objects\")");
    if (!doc.contains("objects") || !doc["objects"].is_array())
        throw SceneError(file, "/objects", "expected a list of objects");
    const json& objects = doc["objects"];
    if (isTemplate && objects.size() != 1)
        throw SceneError(file, "/objects", "a template holds exactly one object, found " + std::to_string(objects.size()));

    Build b{file, sceneName, sceneNumber, {}, {}, {}, {}};
    std::vector<std::unique_ptr<GameObject>> out;
    JsonReader transforms(file, JsonReader::Pass::Values);
    transforms.allowedTopKeys = kObjectKeys;
    JsonReader values(file, JsonReader::Pass::Values);
    values.allowedTopKeys = kComponentKeys;
    values.templateCheck = [this](const std::string& f) { return templateProblem(f); };

    std::function<std::unique_ptr<GameObject>(const json&, const std::string&, int)> makeObject =
        [&](const json& o, const std::string& ptr, int depth) -> std::unique_ptr<GameObject> {
        if (!o.is_object()) throw SceneError(file, ptr, "expected an object {\"name\": ...}, found " + JsonReader::describe(o));
        // Checked before going deeper, which bounds the recursion: depth 100 passes, 101 is
        // refused. A template placed here counts from 1 again in its own build().
        if (depth > kMostNesting)
            throw SceneError(file, ptr, "objects nest at most " + std::to_string(kMostNesting) + " deep in a file");
        const json* templ = member(o, "template");
        const json* set = member(o, "set");
        const json* name = member(o, "name");
        const json* components = member(o, "components");
        const json* children = member(o, "children");
        std::unique_ptr<GameObject> obj;
        if (templ) {
            // A placed copy of a template: the template's tree with this entry's name,
            // activity and transform.
            if (!templ->is_string()) throw SceneError(file, ptr + "/template", "expected a template file");
            if (components || children)
                throw SceneError(file, ptr + (components ? "/components" : "/children"),
                                 "a placed template takes no components or children of its own");
            const std::string& tfile = templ->get_ref<const std::string&>();
            try {
                obj = templateRoot(tfile).copy();
            } catch (const SceneError& e) {
                throw SceneError(file, ptr + "/template", std::string("the template does not load: ") + e.what());
            }
            if (set) {
                if (!set->is_object())
                    throw SceneError(file, ptr + "/set", "expected {\"Component.field\": value, \"Child/Path/Component.field\": value}");
                b.placements.push_back({obj.get(), set, ptr, tfile});
            }
        } else {
            if (set) throw SceneError(file, ptr + "/set", "only a placed template takes \"set\"");
            if (!name || !name->is_string()) throw SceneError(file, ptr + "/name", "every object needs a \"name\" text");
            obj = std::make_unique<GameObject>(name->get<std::string>());
        }
        if (name && templ) {
            if (!name->is_string()) throw SceneError(file, ptr + "/name", "expected a text");
            obj->setName(name->get<std::string>());
        }
        if (obj->name().find('/') != std::string::npos)
            throw SceneError(file, ptr + "/name", "an object name cannot contain '/'");
        if (const json* active = member(o, "active")) {
            if (!active->is_boolean()) throw SceneError(file, ptr + "/active", "expected true or false");
            obj->setActive(active->get<bool>());
        }
        if (const json* id = member(o, "id")) {
            if (!id->is_string()) throw SceneError(file, ptr + "/id", "expected a text");
            if (!b.ids.emplace(id->get<std::string>(), obj.get()).second)
                throw SceneError(file, ptr + "/id", "the id \"" + id->get<std::string>() + "\" is used twice");
        }
        transforms.read(o, ptr, [&](FieldVisitor& v) { transformFields(v, *obj); });
        if (components) {
            const json& comps = *components;
            if (!comps.is_array()) throw SceneError(file, ptr + "/components", "expected a list of components");
            for (size_t i = 0; i < comps.size(); ++i) {
                const json& c = comps[i];
                std::string cptr = ptr + "/components/" + std::to_string(i);
                const json* typeName = c.is_object() ? member(c, "type") : nullptr;
                if (!typeName || !typeName->is_string()) throw SceneError(file, cptr, "expected a component {\"type\": ...}");
                const std::string& type = typeName->get_ref<const std::string&>();
                const auto* t = ComponentRegistry::find(type);
                if (!t) {
                    std::string near;
                    // Suggests a registered name that contains the given one or lies within it:
                    // "Labels" would bring up a component called "Label". Names of one or two
                    // letters are passed over, and the last match wins.
                    for (const auto& n : ComponentRegistry::names())
                        if (n.size() > 2 && (n.find(type) != std::string::npos || type.find(n) != std::string::npos))
                            near = n;
                    throw SceneError(file, cptr + "/type",
                                     "unknown component \"" + type + "\"" + (near.empty() ? "" : " (did you mean " + near + "?)"));
                }
                std::unique_ptr<Component> comp = t->make();
                values.read(c, cptr, [&](FieldVisitor& v) { comp->reflect(v); });
                if (const json* enabled = member(c, "enabled")) {
                    if (!enabled->is_boolean()) throw SceneError(file, cptr + "/enabled", "expected true or false");
                    comp->setEnabled(enabled->get<bool>());
                }
                Component* raw = obj->addComponent(std::move(comp));
                b.components.push_back({raw, &c, std::move(cptr)});
            }
        }
        if (children) {
            const json& kids = *children;
            if (!kids.is_array()) throw SceneError(file, ptr + "/children", "expected a list of objects");
            for (size_t i = 0; i < kids.size(); ++i)
                obj->addChild(makeObject(kids[i], ptr + "/children/" + std::to_string(i), depth + 1));
        }
        return obj;
    };

    for (size_t i = 0; i < objects.size(); ++i) {
        out.push_back(makeObject(objects[i], pointerJoin("/objects", std::to_string(i)), 1));
        b.roots.push_back(out.back().get());
    }
    for (const auto& p : b.placements) applySet(b, p);
    JsonReader references(file, JsonReader::Pass::References);
    references.resolver = [&b](const json& value, std::string& why) { return b.resolve(value, why); };
    for (const auto& p : b.components) references.read(*p.node, p.pointer, [&](FieldVisitor& v) { p.component->reflect(v); });
    // A loop of its own, so that a validate() which looks through a reference finds the other
    // component's references filled too.
    for (const auto& p : b.components) {
        std::string problem = p.component->validate();
        if (!problem.empty()) throw SceneError(file, p.pointer, problem);
    }
    return out;
}

// Loads the template in full just to learn whether it can be. A success is kept in templates_, so
// placing it later needs no second build; a failure is not kept, and the next call tries again.
std::string SceneLoader::templateProblem(const std::string& file) {
    try {
        templateRoot(file);
        return {};
    } catch (const SceneError& e) {
        return std::string("the template does not load: ") + e.what();
    }
}

// A name of a key's path, where '*' stands for any run of letters ("Level*").
static bool nameMatches(std::string_view pattern, std::string_view name) {
    const size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == name;
    const std::string_view head = pattern.substr(0, star);
    if (name.substr(0, head.size()) != head) return false;
    const std::string_view rest = pattern.substr(star + 1);
    // Tries the rest of the pattern at each place after the head. For "Level*" and "Level12" the
    // rest is empty: it fails against "12" and "2" and matches at 7, the end of the name, which is
    // why the loop includes name.size(). The run may be empty, so "Level" matches as well.
    for (size_t at = head.size(); at <= name.size(); ++at)
        if (nameMatches(rest, name.substr(at))) return true;
    return false;
}

// The objects inside `root` at a path whose names may hold '*', in tree order.
static void objectsAt(GameObject& root, std::string_view path, std::vector<GameObject*>& found) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& child : root.children()) {
        if (!nameMatches(first, child->name())) continue;
        if (slash == std::string_view::npos)
            found.push_back(child.get());
        else
            objectsAt(*child, path.substr(slash + 1), found);
    }
}

// Each key names a field of a component on the copy ("Label.text") or on objects
// inside it ("Panel/Title/Label.text", "Level*/Item/Image.picture"), or where such an
// object stands and whether it shows ("Panel/Title/position", "Lock/active"); the
// value is read as the same field in a scene file would be, references resolved
// against the scene.
void SceneLoader::applySet(const Build& b, const Placement& p) {
    const std::string where = p.copy->path() + " (a copy of " + p.templateFile + ")";
    for (auto it = p.set->begin(); it != p.set->end(); ++it) {
        const std::string& key = it.key();
        const std::string ptr = p.pointer + "/set/" + JsonReader::escapePointer(key);
        // "Panel/Title/Label.text" splits at the last slash into childPath "Panel/Title" and
        // `named` "Label.text", whose dot parts component from field. "Label.text" has no slash,
        // so childPath stays empty and the copy itself is the target.
        const size_t slash = key.rfind('/');
        const std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string named = key.substr(slash == std::string::npos ? 0 : slash + 1);
        const size_t dot = named.find('.');
        const bool ofObject = dot == std::string::npos && !childPath.empty() && isObjectProperty(named);
        if (!ofObject && (dot == std::string::npos || dot == 0 || dot + 1 == named.size()))
            throw SceneError(b.file, ptr, where + ": expected \"Component.field\", \"Child/Path/Component.field\" or " +
                                              "\"Child/Path/active\" (or position, rotation, scale), found \"" + key + "\"");
        std::vector<GameObject*> targets;
        if (childPath.empty())
            targets.push_back(p.copy);
        else
            objectsAt(*p.copy, childPath, targets);
        if (targets.empty()) throw SceneError(b.file, ptr, where + ": the template has no object \"" + childPath + "\"");
        for (GameObject* target : targets) {
            // An object property needs a child path, so the target lies below the copy and has the
            // longer path; the + 1 skips the slash. A copy at "Menu" and a target at "Menu/Panel"
            // give "Panel/active".
            if (ofObject)
                setObjectProperty(b, ptr, where + ": " + target->path().substr(p.copy->path().size() + 1) + "/" + named,
                                  *target, named, it.value());
            else
                setComponentField(b, ptr, where, *target, named, it.value());
        }
    }
}

// An object inside the copy moved, turned, scaled, shown or hidden; the copy itself
// takes these as the placement's own keys.
void SceneLoader::setObjectProperty(const Build& b, const std::string& ptr, const std::string& what, GameObject& target,
                                    const std::string& name, const json& value) {
    try {
        JsonReader values(b.file, JsonReader::Pass::Values);
        values.read(json{{name, value}}, ptr, [&](FieldVisitor& v) { objectProperties(v, target); });
    } catch (const SceneError& e) {
        // Takes only `problem`, as e.what() would repeat the file and pointer inside the new
        // message.
        throw SceneError(b.file, ptr, what + ": " + e.problem);
    }
}

void SceneLoader::setComponentField(const Build& b, const std::string& ptr, const std::string& where, GameObject& target,
                                    const std::string& named, const json& value) {
    const size_t dot = named.find('.');
    const std::string type = named.substr(0, dot);
    Component* component = nullptr;
    std::string has;
    for (const auto& c : target.components()) {
        if (c->typeName() == type && !component) component = c.get();
        has += (has.empty() ? "" : ", ") + std::string(c->typeName());
    }
    if (!component)
        throw SceneError(b.file, ptr, where + ": " + target.path() + " has no " + type + " component (it has " +
                                          (has.empty() ? "none" : has) + ")");
    // Cut at the first dot: "Label.text" gives {"text": value}, and a further dot would stay in
    // the field name.
    const json node = {{named.substr(dot + 1), value}};
    try {
        // Both passes run here, because b.components lists nothing from inside a copy and the
        // reference pass of build() would not reach this field. Values go first, as they do for
        // components written in the file.
        JsonReader values(b.file, JsonReader::Pass::Values);
        values.templateCheck = [this](const std::string& f) { return templateProblem(f); };
        values.read(node, ptr, [&](FieldVisitor& v) { component->reflect(v); });
        JsonReader refs(b.file, JsonReader::Pass::References);
        refs.resolver = [&b](const json& v, std::string& why) { return b.resolve(v, why); };
        refs.read(node, ptr, [&](FieldVisitor& v) { component->reflect(v); });
    } catch (const SceneError& e) {
        throw SceneError(b.file, ptr, where + ": " + named + ": " + e.problem);
    }
    // Runs after each key, not once for the whole "set", so keys that change one component must
    // leave it valid at every step, in key order.
    const std::string problem = component->validate();
    if (!problem.empty()) throw SceneError(b.file, ptr, where + ": " + named + ": " + problem);
}

// A scene is built once a loader from each reading of its file; every load after the
// first is a copy of that build, as a level starts the same kitchen again and again.
std::vector<std::unique_ptr<GameObject>> SceneLoader::loadScene(const std::string& file, const std::string& sceneName,
                                                                int sceneNumber) {
    auto doc = document(file);
    BuiltScene& built = scenes_[{file, sceneName, sceneNumber}];
    // Comparing pointers is enough: document() returns the same one until it reads the file again,
    // and built.doc keeps the old reading alive, so its address cannot be reused.
    if (built.doc != doc) {
        // Emptied first and given its document last: if build() throws, doc stays null and the
        // next call builds again.
        built = {};
        built.roots = build(file, *doc, sceneName, sceneNumber, false);
        built.doc = std::move(doc);
    }
    std::vector<const GameObject*> originals;
    for (const auto& r : built.roots) originals.push_back(r.get());
    return GameObject::copies(originals);
}

// A template is read and built once a loader; each placement is a copy of that
// build, as its references can only point inside it.
GameObject& SceneLoader::templateRoot(const std::string& file) {
    auto it = templates_.find(file);
    if (it != templates_.end()) return *it->second;
    // A template enters templates_ only once built, so one met again while on this stack contains
    // itself, directly or through others: A places B and B places A. Without the check the calls
    // would not end.
    if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), file) != loadingTemplates_.end())
        throw SceneError(file, "", "the template contains a copy of itself");
    loadingTemplates_.push_back(file);
    // The destructor runs on a throw as well; a file left on the stack would be reported as
    // containing itself at the next try.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loadingTemplates_};
    // The shared_ptr from document() is a temporary that lives to the end of this statement, which
    // keeps the JSON in place for the whole of build().
    auto roots = build(file, *document(file), "", -1, true);
    return *(templates_[file] = std::move(roots.front()));
}

}  // namespace engine
