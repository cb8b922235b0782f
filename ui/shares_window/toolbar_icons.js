.pragma library

// The toolbar's line drawings on a 24 x 24 grid, looked up by exact name; any other name draws the Open picture.
const icons = [
    ["back", "M 20 12 L 5 12 M 11 6 L 5 12 L 11 18"],
    ["forward", "M 4 12 L 19 12 M 13 6 L 19 12 L 13 18"],
    ["up", "M 12 20 L 12 5 M 6 11 L 12 5 L 18 11"],
    ["refresh", "M 19 12 A 7 7 0 1 1 16.5 6.1 M 18.5 3 L 16.5 6.1 L 20 7.4"],
    ["copy", "M 9 9 L 19 9 L 19 20 L 9 20 Z M 5 15 L 5 4 L 15 4"],
    ["cut", "M 3.4 6.5 A 2.6 2.6 0 1 0 8.6 6.5 A 2.6 2.6 0 1 0 3.4 6.5 M 3.4 17.5 A 2.6 2.6 0 1 0 8.6 17.5 "
        + "A 2.6 2.6 0 1 0 3.4 17.5 M 8 8.3 L 20 18.5 M 8 15.7 L 20 5.5"],
    ["paste", "M 7 5 L 17 5 L 17 21 L 7 21 Z M 9.5 3 L 14.5 3 L 14.5 7 L 9.5 7 Z M 10 12 L 14 12 M 10 16 L 14 16"],
    ["delete", "M 5 7 L 19 7 M 9 7 L 9 4 L 15 4 L 15 7 M 7 7 L 8 20 L 16 20 L 17 7 M 10 11 L 10 16 M 14 11 L 14 16"],
    ["newfolder", "M 3 6 L 10 6 L 12 8.5 L 21 8.5 L 21 19 L 3 19 Z M 12 11.5 L 12 16.5 M 9.5 14 L 14.5 14"],
    ["view0", "M 4 5 L 9 5 L 9 10 L 4 10 Z M 10 5 L 15 5 L 15 10 L 10 10 Z M 16 5 L 21 5 L 21 10 L 16 10 Z "
        + "M 4 13 L 9 13 L 9 18 L 4 18 Z M 10 13 L 15 13 L 15 18 L 10 18 Z M 16 13 L 21 13 L 21 18 L 16 18 Z"],
    ["view1", "M 4 6 L 7 6 M 10 6 L 20 6 M 4 12 L 7 12 M 10 12 L 20 12 M 4 18 L 7 18 M 10 18 L 20 18"],
    ["view2", "M 4 4 L 11 4 L 11 11 L 4 11 Z M 13 4 L 20 4 L 20 11 L 13 11 Z M 4 13 L 11 13 L 11 20 L 4 20 Z "
        + "M 13 13 L 20 13 L 20 20 L 13 20 Z"],
    ["view4", "M 3 3 L 21 3 L 21 21 L 3 21 Z"],
    ["view3", "M 3 5 L 8 5 L 8 10 L 3 10 Z M 10 7 L 21 7 M 10 9.5 L 18 9.5 M 3 14 L 8 14 L 8 19 L 3 19 Z "
        + "M 10 16 L 21 16 M 10 18.5 L 18 18.5"],
    ["sharefolder", "M 3 6 L 10 6 L 12 8.5 L 21 8.5 L 21 19 L 3 19 Z M 8 14 L 16 14 M 13 11 L 16 14 L 13 17"],
    ["signin", "M 8 8 A 4 4 0 1 0 16 8 A 4 4 0 1 0 8 8 M 4 21 L 4 19 A 5 5 0 0 1 9 15 L 15 15 A 5 5 0 0 1 20 19 "
        + "L 20 21"],
    ["signout", "M 10 4 L 4 4 L 4 20 L 10 20 M 9 12 L 20 12 M 16 8 L 20 12 L 16 16"],
    ["tree", "M 5 4 L 9 4 L 9 8 L 5 8 Z M 7 8 L 7 18 M 7 12 L 13 12 M 7 18 L 13 18 M 13 10 L 19 10 L 19 14 L 13 14 Z "
        + "M 13 16 L 19 16 L 19 20 L 13 20 Z"]
];

const fallback = "M 10 5 L 5 5 L 5 19 L 19 19 L 19 14 M 13 5 L 19 5 L 19 11 M 19 5 L 11 13";

function toolbar_icon_path(name) {
    for (let i = 0; i < icons.length; ++i) {
        if (icons[i][0] === name)
            return icons[i][1];
    }
    return fallback;
}
