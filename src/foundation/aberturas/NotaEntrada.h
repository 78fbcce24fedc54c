#pragma once
// The inbound invoice detail as the rooms below it read it while it exists
// (the payables browse takes the current note's data when it inserts a
// title, the title's edit screen its mode). The inbound room sets the
// reference when it creates the detail and clears it when it frees it.
#include <string>

namespace db {
class TQuery;
}

class INotaEntradaDetalheNovo {
public:
    virtual ~INotaEntradaDetalheNovo() = default;
    // The note being edited (the detail's MainTable): SEQUENCIAL_NOTA_ENTRADA,
    // CODIGO_EMPRESA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, VALOR_TOTAL,
    // NOTA_ENTRADA, ESPECIE, SEQUENCIAL_CATEGORIA_ENTRADA.
    virtual db::TQuery* NotaAtual() = 0;
    // What the detail is doing with its payable titles (its public `flag`:
    // "Adiciona", "AdicionaImpostoRetido", ...).
    virtual std::string FlagTitulo() = 0;
    // Its public `InsereDataVencimentoTitulo`: empty when a new instalment
    // takes no due date of its own.
    virtual std::string InsereDataVencimentoTitulo() = 0;
};

namespace Aberturas {
// The inbound invoice detail while it exists, else nullptr.
extern INotaEntradaDetalheNovo* NotaEntradaDetalheNovo;
}  // namespace Aberturas
