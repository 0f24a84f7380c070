#pragma once
// A console menu of one-character keys read without echo, for command-line hosts that choose a crypto API or
// a key. The menu answers the chosen item's value or throws user_abort.

#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace Tvl {

// One key press from the console without echo; -1 at the end of input.
int read_console_key();

template <class V> class ConsSelectMenu {
public:
    struct Item {
        char key;
        V value;
        std::string text;
    };

    static V select(const std::string& title, const std::vector<Item>& items,
        const std::function<std::string(const V&)>& value_text)
    {
        std::cout << "\n" << title << "\n";
        for (const Item& item : items)
            std::cout << "   ( " << item.key << " ) ... " << item.text << "\n";
        std::cout << "  => " << std::flush;
        for (;;) {
            int code = read_console_key();
            if (code == 0)
                continue;
            if (code == 3 || code < 0) {
                std::cout << std::endl;
                throw Error(ErrorCode(user_abort), code == 3 ? "user abort <CTRL-C>" : "user abort",
                    TVL_LOCATION("cons_select_menu", "Tvl::ConsSelectMenu::select"));
            }
            for (const Item& item : items) {
                if (item.key != static_cast<char>(code))
                    continue;
                std::cout << item.key << std::endl;
                TVL_LOG(trace_info) << "selected item: '" << item.key << "', obj=" << value_text(item.value)
                                    << std::endl;
                if (item.key == '.')
                    throw Error(ErrorCode(user_abort), "user abort",
                        TVL_LOCATION("cons_select_menu", "Tvl::ConsSelectMenu::select"));
                return item.value;
            }
        }
    }
};

}  // namespace Tvl
