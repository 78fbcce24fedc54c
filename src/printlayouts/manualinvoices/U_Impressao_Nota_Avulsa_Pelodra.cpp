#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Pelodra.h"

#include <memory>

#include "db/Query.h"
#include "printlayouts/manualinvoices/GrupoBrastel.h"

namespace U_Impressao_Nota_Avulsa_Pelodra {

using namespace ImpressaoComum;
using ImpressaoNotaAvulsa::Nota;

namespace {

const std::string M = "###,###,##0.00";

// The note's withheld taxes (any type but ICMS, IPI and ISS) by rate, under
// their heading from line 53; nothing without one.
void Retencoes(Nota& n, const GrupoBrastel::Estado&) {
    std::unique_ptr<db::TQuery> q = n.Consulta({"SELECT I.DESCRICAO, T.ALIQUOTA,", "SUM(T.IMPOSTO_DEBITADO) IMPOSTO_DEBITADO",
                                                "FROM KORVA_FIS.TRIBUTACAO_SAIDA T,", "KORVA_FIS.TIPO_IMPOSTO I",
                                                "WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
                                                "AND T.CODIGO_TIPO_IMPOSTO   = I.CODIGO_TIPO_IMPOSTO",
                                                "AND I.CODIGO_TIPO_IMPOSTO NOT IN (1,2,11)", "GROUP BY I.DESCRICAO, T.ALIQUOTA"},
                                               "SEQUENCIAL_NOTA");
    if (q->Eof()) return;
    n.Escreve(53, 2, "RETENCAO CONFORME LEI 10833/2003");
    for (int linha = 54; !q->Eof(); q->Next(), ++linha) {
        n.Escreve(linha, 2, q->FieldByName("DESCRICAO").AsString());
        n.Escreve(linha, 14, Mascara("##0.00%", q->FieldByName("ALIQUOTA").AsFloat()));
        n.Escreve(linha, 22, CompletaEsquerda(Mascara(M, q->FieldByName("IMPOSTO_DEBITADO").AsFloat()), 10));
    }
}

const GrupoBrastel::Forma& Pelodra() {
    static const GrupoBrastel::Forma F = [] {
        GrupoBrastel::Forma f;
        f.EnderecoPropriedade = "PROPRIEDADE_RURAL.ENDERECO";
        f.ValorISS = true;
        f.SQLItens = GrupoBrastel::SQLItens("",
                                            {"  AND ns.codigo_produto  = p.codigo_produto(+)",
                                             "  AND p.codigo_material  = m.codigo_material(+)",
                                             "  AND p.sequencial_linha = l.sequencial_linha(+)"},
                                            "ORDER BY TIPO, SEQUENCIAL_ITEM_NOTA_SERVICO", true);
        f.Cabecalho.Topo = 1;
        f.Cabecalho.Emissao = f.Cabecalho.Saida = f.Cabecalho.Hora = 85;
        f.Cabecalho.Troca = true;
        f.LinhaTitulos = 16;
        f.Limite = 8;
        f.LinhaItens = 21;
        f.Item = GrupoBrastel::LinhaItem();
        f.TrocaObservacao = true;
        f.LinhaServicos = 33;
        f.LimiteServicos = 38;
        f.LinhaServicosContinuacao = 34;
        f.NumeroCanhoto = {62, 5};
        f.Asteriscos = GrupoBrastel::Asteriscos(41);
        ImpressaoNotaAvulsa::Estrelas(f.Asteriscos, 35, {82}, 5);
        ImpressaoNotaAvulsa::Estrelas(f.Asteriscos, 37, {82}, 5);
        f.LinhaCorpo = 29;
        f.TrocaCorpo = true;
        // The areas' own totals: the services beside their ISS, the
        // products' box with the product items only.
        f.Totais = [](Nota& n, const GrupoBrastel::Estado& e) {
            n.Escreve(38, 82, Mascara(M, e.Servicos));
            n.Escreve(41, 82, Mascara(M, e.Produtos));
        };
        f.Rodape = &Retencoes;
        return f;
    }();
    return F;
}

const ImpressaoNotaAvulsa::Layout& Layout() {
    static const ImpressaoNotaAvulsa::Layout L = [] {
        Tabela totais = GrupoBrastel::Totais(41, false, "TOTAL_PRODUTOS");
        const Tabela carro = GrupoBrastel::Transportadora(46, true);
        totais.insert(totais.end(), carro.begin(), carro.end());
        totais.push_back({36, 82, Padrao, Valor("VALOR_ISS", M)});
        return GrupoBrastel::Monta(Pelodra(), totais);
    }();
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaPelodra(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    ImpressaoNotaAvulsa::Imprime(Layout(), AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Pelodra
