import QtQuick

// A box with two aerials and three lights: a router, switch or repeater.
Item {
    width: 34
    height: 28

    Rectangle { x: 8; y: 3; width: 2; height: 14; color: "#ff33423b" }
    Rectangle { x: 24; y: 3; width: 2; height: 14; color: "#ff33423b" }
    Rectangle { x: 3; y: 15; width: 28; height: 9; radius: 3; color: "#ff33423b" }
    Rectangle { x: 8; y: 18; width: 3; height: 3; radius: 2; color: "#ff55e08a" }
    Rectangle { x: 14; y: 18; width: 3; height: 3; radius: 2; color: "#ff55e08a" }
    Rectangle { x: 20; y: 18; width: 3; height: 3; radius: 2; color: "#ff8fa398" }
}
