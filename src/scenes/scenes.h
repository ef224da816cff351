// The eight scenes, in the order the driver calls them. They keep the show's
// own numbers, which have no 4: no scene is missing between part3 and part5.
#pragma once

void part1();  // the title picture, shot at twice on music cues
void part2();  // the turning earth before flickering beams, then the rippling picture
void part3();  // the spiral winding a picture apart, then streaks behind a tumbling missile
void part5();  // a picture torn into sliding strips, then stretched in waves
void part6();  // bump-mapped waves and reliefs under a travelling light
void part7();  // the blurred turning star field behind a frame
void part8();  // the plasma with the credits and scrolling greetings
void part9();  // two missiles over the closing picture
