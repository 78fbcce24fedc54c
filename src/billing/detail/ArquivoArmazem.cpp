#include "billing/detail/ArquivoArmazem.h"

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace detalhe_armazem {

LinhaArmazem LeLinhaArmazem(const TLayoutArmazem& layout, const std::string& linha) {
    // The field's text as the layout cuts it; nullopt when the layout lacks it.
    auto corta = [&](const char* nome) -> std::optional<std::string> {
        auto it = layout.find(nome);
        if (it == layout.end()) return std::nullopt;
        return rtl::Trim(rtl::Copy(linha, it->second.Posicao, it->second.Tamanho));
    };
    auto numero = [](const char* nome, const std::string& texto) {
        try {
            return rtl::StrToFloat(texto);
        } catch (const rtl::EConvertError& e) {
            throw rtl::EConvertError(std::string(nome) + ": " + e.Message());
        }
    };
    LinhaArmazem l;
    l.Pedido = corta("SEQUENCIAL_PEDIDO");
    // The product's leading zeros go: read as a number, written back.
    const auto produto = corta("CODIGO_PRODUTO");
    l.Produto = produto ? rtl::Variant(rtl::FloatToStr(numero("CODIGO_PRODUTO", *produto))) : rtl::Variant(rtl::Null);
    l.PedidoNumero = l.Pedido ? rtl::Variant(numero("SEQUENCIAL_PEDIDO", *l.Pedido)) : rtl::Variant(rtl::Null);
    const auto quantidade = corta("QUANTIDADE");
    l.Quantidade = quantidade ? rtl::StrToFloatDef(*quantidade, 0) : 1;
    l.PesoTexto = corta("PESO");
    l.Peso = l.PesoTexto ? rtl::Variant(rtl::StrToFloatDef(*l.PesoTexto, 0)) : rtl::Variant(rtl::Null);
    l.Barras = corta("CODIGO_BARRA");
    l.Unidade = corta("UNIDADE");
    l.Carga = corta("CARGA");
    l.LinhaEntrega = corta("LINHA_ENTREGA");
    return l;
}

}  // namespace detalhe_armazem
