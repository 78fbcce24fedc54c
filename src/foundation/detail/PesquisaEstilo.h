#pragma once
// The style of a lookup dialog: a plain list, or a list with the search bar.
enum pgStyle { pgSingle, pgWordSearch };
