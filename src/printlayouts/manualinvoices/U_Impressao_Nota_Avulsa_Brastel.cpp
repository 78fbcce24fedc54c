#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Brastel.h"

#include "printlayouts/manualinvoices/GrupoBrastel.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Bromvik.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Pelodra.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Brastel.h"

namespace U_Impressao_Nota_Avulsa_Brastel {

using namespace ImpressaoComum;

namespace {

const std::string Marca = "/*PRG #6418*/";

const GrupoBrastel::Forma& Brastel() {
    static const GrupoBrastel::Forma F = [] {
        GrupoBrastel::Forma f;
        f.Marca = Marca;
        f.Controlada = true;
        f.EnderecoPropriedade = "PROPRIEDADE_RURAL.NOME||'-'||PROPRIEDADE_RURAL.ENDERECO ";
        f.SQLItens = GrupoBrastel::SQLItens(Marca,
                                            {"  AND P.Codigo_Produto(+)      = NS.Codigo_Produto",
                                             "  AND P.Codigo_Material     = M.Codigo_Material (+)",
                                             "  AND P.SEQUENCIAL_LINHA    = L.SEQUENCIAL_LINHA (+)"},
                                            "ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO", false);
        f.Item = GrupoBrastel::LinhaItem();
        f.Asteriscos = GrupoBrastel::Asteriscos(42);
        // Lot-controlled products take the packaging declaration in place of
        // the additional observation: one text the printer breaks itself.
        f.Rodape = [](ImpressaoNotaAvulsa::Nota& n, const GrupoBrastel::Estado& e) {
            if (e.Lote)
                n.Escreve(54, 2, DeclaracaoEmbalagem(U_Impressao_Nota_Saida_Brastel::EnderecoEmbalagem), Comp17);
            else
                GrupoBrastel::Adicionais(n, 54, 1, 42, false);
        };
        return f;
    }();
    return F;
}

const ImpressaoNotaAvulsa::Layout& Layout() {
    static const ImpressaoNotaAvulsa::Layout L = [] {
        Tabela totais = GrupoBrastel::Totais(42, true, "VALOR_TOTAL");
        const Tabela carro = GrupoBrastel::Transportadora(47, false);
        totais.insert(totais.end(), carro.begin(), carro.end());
        ImpressaoNotaAvulsa::Layout l = GrupoBrastel::Monta(Brastel(), totais);
        l.Despacho = {{3, &U_Impressao_Nota_Avulsa_Pelodra::ImpressaoNotaAvulsaPelodra},
                      {7, &U_Impressao_Nota_Avulsa_Bromvik::ImpressaoNotaAvulsaBromvik}};
        return l;
    }();
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaBrastel(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    ImpressaoNotaAvulsa::Imprime(Layout(), AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Brastel
