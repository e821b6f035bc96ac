// Component look-ups compare declared types (ComponentOf) instead of dynamic_cast: a
// look-up of a base finds its subclasses at every depth, never a sibling, and a class
// that forgot to declare itself is still found, by its own name and by its bases'.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

// Root of the test hierarchy, declared directly under Component. Kind is virtual so that a look-up
// returning a Shape pointer still reports which class it really found.
class Shape : public ComponentOf<Shape> {
public:
    virtual std::string Kind() const { return "shape"; }
};
class Circle : public ComponentOf<Circle, Shape> {
public:
    std::string Kind() const override { return "circle"; }
};
class Ring : public ComponentOf<Ring, Circle> {
public:
    std::string Kind() const override { return "ring"; }
};
// Sibling of Circle: both are Shapes, so a look-up of Circle that returned a Square would show up
// as a wrong match.
class Square : public ComponentOf<Square, Shape> {
public:
    std::string Kind() const override { return "square"; }
};
// Forgot ComponentOf: it carries Circle's type.
class Oval : public Circle {
public:
    std::string Kind() const override { return "oval"; }
};
// Declared, under a base that forgot: its chain skips the base, its look-ups do not.
class Blob : public ComponentOf<Blob, Oval> {
public:
    std::string Kind() const override { return "blob"; }
};

// Counting Shape as 1 and Circle as 2, Ring is 3. Blob is also 3, although it has one more C++
// base, because Oval declares no type and adds no step.
static_assert(ComponentTypeOf<Ring>().depth == 3 && ComponentTypeOf<Blob>().depth == 3);
static_assert(kDeclaresComponentType<Blob> && !kDeclaresComponentType<Oval>);

// Adds the component named by a table entry. Any unknown name falls through to Blob, so a misspelt
// kind would not fail here.
Component& Add(SceneObject& o, const std::string& kind) {
    if (kind == "shape") return o.AddComponent<Shape>();
    if (kind == "circle") return o.AddComponent<Circle>();
    if (kind == "ring") return o.AddComponent<Ring>();
    if (kind == "square") return o.AddComponent<Square>();
    if (kind == "oval") return o.AddComponent<Oval>();
    return o.AddComponent<Blob>();
}

// Turns a look-up into text, so that table rows for different types can share one function
// signature. A null result becomes "none".
template <class T>
std::string First(const SceneObject& o) {
    const T* found = o.GetComponent<T>();
    return found ? found->Kind() : "none";
}

// Like First, but joins every match with spaces in the order GetComponents returns them, so a row
// checks order as well as content.
template <class T>
std::string All(const SceneObject& o) {
    std::vector<T*> found;
    o.GetComponents<T>(found);
    std::string kinds;
    for (const T* t : found) kinds += (kinds.empty() ? "" : " ") + t->Kind();
    return kinds.empty() ? "none" : kinds;
}

}  // namespace

// Run time, not static_assert: g++ with -fsanitize=address does not fold comparisons
// of two objects' addresses in constant expressions.
TEST(ComponentLookup, ATypeChainsItsDeclaredBases) {
    EXPECT_TRUE(ComponentTypeOf<Ring>().IsA(ComponentTypeOf<Shape>()));
    EXPECT_TRUE(ComponentTypeOf<Ring>().IsA(ComponentTypeOf<Component>()));
    EXPECT_FALSE(ComponentTypeOf<Square>().IsA(ComponentTypeOf<Circle>()));
    EXPECT_FALSE(ComponentTypeOf<Shape>().IsA(ComponentTypeOf<Circle>()));
    // The addresses are compared, not the contents: Oval has no type object of its own and yields
    // the very one that Circle uses.
    EXPECT_EQ(&ComponentTypeOf<Oval>(), &ComponentTypeOf<Circle>()) << "undeclared: its nearest declared base's";
    EXPECT_TRUE(ComponentTypeOf<Blob>().IsA(ComponentTypeOf<Circle>()));
}

TEST(ComponentLookup, FindsSubclassesAtEveryDepthAndNeverASibling) {
    struct Case {
        std::vector<std::string> components;  // in the order added
        // A plain function pointer, because each row needs a different template instantiation.
        std::string (*lookUp)(const SceneObject&);
        const char* lookUpName;
        const char* found;
    };
    // The Oval rows are the subtle ones. An Oval carries Circle's type, so the type alone cannot
    // tell the two apart, yet First<Oval> on "circle oval" must skip the circle and All<Oval> on
    // "ring oval" must skip the ring. Blob's chain leaves Oval out, but All<Oval> still has to
    // return it.
    const Case cases[] = {
        {{"square", "ring"}, &First<Shape>, "First<Shape>", "square"},
        {{"square", "ring"}, &First<Circle>, "First<Circle>", "ring"},
        {{"square", "ring"}, &First<Ring>, "First<Ring>", "ring"},
        {{"square", "ring"}, &All<Shape>, "All<Shape>", "square ring"},
        {{"square", "ring"}, &All<Circle>, "All<Circle>", "ring"},
        {{"circle"}, &First<Ring>, "First<Ring>", "none"},
        {{"square"}, &First<Circle>, "First<Circle>", "none"},
        {{"shape"}, &First<Square>, "First<Square>", "none"},
        {{"circle", "oval"}, &First<Oval>, "First<Oval>", "oval"},
        {{"circle", "oval"}, &All<Circle>, "All<Circle>", "circle oval"},
        {{"ring", "oval"}, &All<Oval>, "All<Oval>", "oval"},
        {{"oval", "blob"}, &All<Oval>, "All<Oval>", "oval blob"},
        {{"oval", "blob"}, &First<Blob>, "First<Blob>", "blob"},
        {{"ring", "blob"}, &All<Circle>, "All<Circle>", "ring blob"},
    };
    for (const Case& c : cases) {
        // A fresh runtime for each row keeps components of earlier rows out of the look-up.
        TestRuntime rt;
        SceneObject& o = rt.scene().CreateObject("Holder");
        std::string added;
        for (const std::string& kind : c.components) {
            Add(o, kind);
            added += kind + " ";
        }
        EXPECT_EQ(c.lookUp(o), c.found) << c.lookUpName << " on " << added;
    }
}

TEST(ComponentLookup, ParentChildrenAndScenesFindSubclasses) {
    TestRuntime rt;
    SceneObject& parent = rt.scene().CreateObject("Parent");
    Ring& ring = parent.AddComponent<Ring>();
    SceneObject& child = parent.CreateChild("Child");
    Square& square = child.AddComponent<Square>();
    Oval& oval = child.CreateChild("Grandchild").AddComponent<Oval>();

    // The child holds only a Square, which is no Circle, so the answer has to come from the
    // parent's Ring.
    EXPECT_EQ(child.GetComponentInParent<Circle>(), &ring);
    EXPECT_EQ(parent.GetComponentInChildren<Square>(), &square);
    EXPECT_EQ(parent.GetComponentInChildren<Oval>(), &oval);
    EXPECT_EQ(square.GetComponent<Shape>(), &square);
    std::vector<Circle*> circles;
    parent.GetComponentsInChildren<Circle>(circles);
    // The starting object's own component comes first, then the Oval two levels down; the Square
    // between them is left out.
    EXPECT_EQ(circles, (std::vector<Circle*>{&ring, &oval}));
    EXPECT_EQ(rt.scenes().FindComponent<Square>(), &square);
    std::vector<Shape*> shapes;
    rt.scenes().FindComponents<Shape>(shapes);
    // Ring, Square and Oval are all Shapes. Only the number is checked, so the order across a
    // scene is left open.
    EXPECT_EQ(shapes.size(), 3u);

    // Inactive ones only when asked; a destroyed one is gone.
    child.SetActive(false);
    EXPECT_EQ(parent.GetComponentInChildren<Square>(), nullptr);
    EXPECT_EQ(parent.GetComponentInChildren<Square>(true), &square);
    DestroyImmediate(ring);
    // The Ring was the parent's only component of this family. The child's Square does not count,
    // because GetComponent looks at one object only.
    EXPECT_EQ(parent.GetComponent<Shape>(), nullptr);
}

TEST(ComponentLookup, ComponentCastIsDynamicCastForComponents) {
    TestRuntime rt;
    SceneObject& o = rt.scene().CreateObject("Holder");
    // Held as Component references, so that the casts below start from the base and have to find
    // the real class.
    Component& ring = o.AddComponent<Ring>();
    Component& oval = o.AddComponent<Oval>();
    EXPECT_EQ(ComponentCast<Circle>(&ring), dynamic_cast<Circle*>(&ring));
    EXPECT_EQ(ComponentCast<Square>(&ring), nullptr);
    EXPECT_EQ(ComponentCast<Oval>(&ring), nullptr) << "a Ring carries no Oval, though both are Circles";
    // Oval shares Circle's type object, so this cast has to succeed by the class itself, just as
    // the one above has to fail for a Ring.
    EXPECT_EQ(ComponentCast<Oval>(&oval), dynamic_cast<Oval*>(&oval));
    EXPECT_EQ(ComponentCast<Component>(&oval), &oval);
    const Component* constRing = &ring;
    EXPECT_EQ(ComponentCast<Ring>(constRing), dynamic_cast<const Ring*>(constRing));
    // A bare nullptr has no component type to cast from, hence the static_cast. Null in gives null
    // out.
    EXPECT_EQ(ComponentCast<Ring>(static_cast<Component*>(nullptr)), nullptr);
    // Not attached yet: the type comes from the class itself.
    Square detached;
    // The Square lives on the stack and was never added to a SceneObject, so the cast cannot
    // depend on anything set while attaching.
    EXPECT_EQ(ComponentCast<Shape>(&detached), &detached);
}
