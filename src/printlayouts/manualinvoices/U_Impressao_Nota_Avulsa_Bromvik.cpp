#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Bromvik.h"

#include <memory>

#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "printlayouts/manualinvoices/GrupoBrastel.h"

namespace U_Impressao_Nota_Avulsa_Bromvik {

using namespace ImpressaoComum;
using ImpressaoNotaAvulsa::Nota;

namespace {

const std::string M = "###,###,##0.00";

Conteudo Trocado(const std::string& campo) {
    return [c = Campo(campo)](const Registro& r) { return U_Geral::TrocaCaracteresEspeciais(c(r)); };
}

const GrupoBrastel::Forma& Bromvik() {
    static const GrupoBrastel::Forma F = [] {
        GrupoBrastel::Forma f;
        f.EnderecoPropriedade = "PROPRIEDADE_RURAL.ENDERECO";
        f.SQLItens = GrupoBrastel::SQLItens("",
                                            {"  AND ns.codigo_produto  = p.codigo_produto(+)",
                                             "  AND p.codigo_material  = m.codigo_material(+)",
                                             "  AND p.sequencial_linha = l.sequencial_linha(+)"},
                                            "ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO", false);
        GrupoBrastel::ColunasCabecalho& c = f.Cabecalho;
        c = {.Topo = 3, .XX = 0, .NumeroContinuacao = 0, .Natureza = 2, .Operacao = 30, .Nome = 2, .CGC = 62,
             .Emissao = 85, .Endereco = 2, .Bairro = 53, .CEP = 71, .Saida = 85, .Cidade = 2, .Fone = 39, .UF = 58,
             .Inscricao = 63, .Hora = 86, .Troca = true};
        f.CabecalhoCompleto = true;
        f.LinhaTitulos = 0;
        f.Limite = 19;
        f.LinhaItens = 18;
        f.Item = {
            {0, 57, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
            {0, 69, Padrao, ValorR("VALOR_UNITARIO", "###,##0.0000", 8)},
            {0, 81, Padrao, ValorR("VALOR_TOTAL", M, 10)},
        };
        f.ColunaDescricao = 14;
        f.LarguraDescricao = 40;
        f.ColunaObservacao = 5;
        f.TrocaObservacao = true;
        f.ColunaDe = 28;
        f.NumeroCanhoto = {0, 0};
        using ImpressaoNotaAvulsa::Estrelas;
        Estrelas(f.Asteriscos, 43, {2, 19}, 10);
        Estrelas(f.Asteriscos, 43, {72}, 19);
        Estrelas(f.Asteriscos, 46, {2}, 40);
        Estrelas(f.Asteriscos, 46, {56}, 1);
        Estrelas(f.Asteriscos, 46, {59}, 10);
        Estrelas(f.Asteriscos, 46, {76}, 12);
        Estrelas(f.Asteriscos, 48, {2}, 40);
        Estrelas(f.Asteriscos, 48, {50}, 21);
        Estrelas(f.Asteriscos, 48, {73}, 2);
        Estrelas(f.Asteriscos, 48, {76}, 13);
        Estrelas(f.Asteriscos, 50, {2, 12}, 7);
        Estrelas(f.Asteriscos, 50, {70, 85}, 10);
        f.LinhaCorpo = 38;
        f.ColunaCorpo = 5;
        f.TrocaCorpo = true;
        // The ISS base and tax of the note (0,00 without an ISS row).
        f.Totais = [](Nota& n, const GrupoBrastel::Estado&) {
            std::unique_ptr<db::TQuery> q = n.Consulta({"SELECT ts.base_calculo,", "ts.imposto_debitado",
                                                        " FROM korva_fis.tributacao_saida ts",
                                                        "WHERE ts.sequencial_nota_saida = :sequencial_nota_saida",
                                                        "  AND ts.codigo_tipo_imposto = 11"},
                                                       "sequencial_nota_saida");
            const bool tem = !q->Eof();
            n.Escreve(43, 6, Mascara(M, tem ? q->FieldByName("base_calculo").AsFloat() : 0));
            n.Escreve(43, 21, Mascara(M, tem ? q->FieldByName("imposto_debitado").AsFloat() : 0));
        };
        // With a lot-controlled product the area stays empty: the form has
        // no declaration of its own.
        f.Rodape = [](Nota& n, const GrupoBrastel::Estado& e) {
            if (!e.Lote) GrupoBrastel::Adicionais(n, 52, 2, 41, true);
        };
        return f;
    }();
    return F;
}

const ImpressaoNotaAvulsa::Layout& Layout() {
    static const ImpressaoNotaAvulsa::Layout L = GrupoBrastel::Monta(
        Bromvik(), {
                       {43, 75, Padrao, Valor("VALOR_TOTAL", M)},
                       {46, 2, Padrao, Trocado("RAZAO_SOCIAL_TRANSPORTADORA")},
                       {46, 56, Padrao, Campo("TIPO_FRETE")},
                       {46, 59, Padrao, Campo("PLACA_VEICULO")},
                       {46, 77, Padrao, Campo("CGC_TRANSPORTADORA")},
                       {48, 2, Padrao, Trocado("ENDERECO_TRANSPORTADORA")},
                       {48, 50, Padrao, Trocado("CIDADE_TRANSPORTADORA")},
                       {48, 73, Padrao, Campo("UF_TRANSPORTADORA")},
                       {48, 77, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
                       {50, 6, Padrao, Campo("QUANTIDADE_VOLUMES")},
                       {50, 15, Padrao, Campo("ESPECIE_VOLUMES")},
                       {50, 71, Padrao, Valor("PESO_BRUTO", "###.000")},
                       {50, 86, Padrao, Valor("PESO_LIQUIDO", "###.000")},
                   });
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaBromvik(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    ImpressaoNotaAvulsa::Imprime(Layout(), AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Bromvik
