// The eight scenes, in the order the driver calls them.
#pragma once

void part1();
void part2();
void part3();
void part5();
void part6();
void part7();
void part8();
void part9();
