#include "printlayouts/outbound/U_Impressao_Nota_Saida_Velquin.h"

#include <memory>

#include "db/Query.h"
#include "printlayouts/outbound/BlocosVantor.h"
#include "rdprint/RDprint.h"

namespace U_Impressao_Nota_Saida_Velquin {

using namespace ImpressaoComum;
using namespace BlocosVantor;

namespace {

// The carrier box names the loading list's driver and his tax number, cut
// by the kind of his entity; without a driver both boxes stay empty.
void Motorista(Nota& n) {
    std::unique_ptr<db::TQuery> q(
        NovaQuery(nullptr, {" SELECT /*PRG#8163*/ R.SEQUENCIAL_ROMANEIO, ",
                            "        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE ",
                            "   FROM KORVA_VEN.ROMANEIO R, ",
                            "        KORVA_RH.FUNCIONARIO F,",
                            "        KORVA_VEN.ENTIDADE E",
                            "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO ",
                            "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO ",
                            "    AND F.ID_ENTIDADE  = E.ID_ENTIDADE "}));
    q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(n.Numero("SEQUENCIAL_ROMANEIO"));
    q->Open();
    if (q->IsEmpty()) return;
    n.RDprint.Imp(67, 12, q->FieldByName("NOME_MOTORISTA").AsString(), vcl::clNone);
    n.RDprint.Imp(67, 133,
                  CortaCGC(q->FieldByName("CPF_CNPJ").AsString(), q->FieldByName("tipo_entidade").AsString()),
                  vcl::clNone);
}

LayoutVantor Monta() {
    LayoutVantor L = FormaLarga({10, 20, 79, 91, 98, 109, 115, 143}, 156);
    L.Marca = "/*PRG#8163*/";
    L.Cabecalho = CabecalhoLargo({.Natureza = 13, .Cliente = 17, .Endereco = 19, .Saida = 19, .Cidade = 22});
    L.Cabecalho.push_back({7, 106, Expandido, Numero("000000")});
    L.LinhaParcelas = 25;
    L.LinhasParcela = {0, 2, 3};
    L.LinhaItens = 33;
    TotaisLargos(L, 60, 63, true);
    L.Totais.insert(L.Totais.end(), {
        {67, 99, Padrao, Campo("tipo_frete")},
        {67, 104, Comp12, Campo("PLACA_VEICULO")},
        {72, 15, Padrao, Volumes()},
        {72, 45, Padrao, Campo("especie_volumes")},
        {72, 125, Padrao, Valor("peso_bruto", "###.00")},
        {72, 145, Padrao, Valor("peso_liquido", "###.00")},
        {76, 10, Padrao, Pedido()},
    });
    L.AposTotais = &Motorista;
    // The SUFRAMA line takes the fiscal prices' heading line, which a
    // SUFRAMA note never uses, so the order number at 76 stays readable.
    L.Suframa = {78, 12};
    // Lines 80 to 84 of a column, then a column 24 to the right under its
    // own heading.
    L.Pauta = {79, 84, 12, 21, 24, 79, 0};
    return L;
}

}  // namespace

void ImpressaoNotaSaidaVelquin(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutVantor L = Monta();
    BlocosVantor::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_Impressao_Nota_Saida_Velquin
