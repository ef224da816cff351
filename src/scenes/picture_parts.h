// Where the scenes draw the pictures that are not drawn whole: the loader
// checks each picture against the part of it these leave on the screen.
#pragma once

constexpr int SHOT_SIZE = 90;                    // the shot sprite's top-left 90x90 pixels
constexpr int HEADING_W = 150, HEADING_H = 100;  // the credits headings' top-left part
constexpr int CREDIT_X = 160, CREDIT_Y = 80;     // credit corner, from the screen centre
constexpr int GREETS_H = 40;                     // the greetings strip's rows
