#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Grevik.h"

#include <climits>
#include <memory>

#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Grevik {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

const char* const Marca = "/*PRG#7593*/";

// The items, then the body observation in rows of 130 (to 390 characters).
std::vector<std::string> SQLItens() {
    std::vector<std::string> s = {
        std::string("SELECT ") + Marca + " TMP.*", "FROM (", "SELECT", "NS.CODIGO_PRODUTO,", "NS.DESCRICAO,",
        "DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,", "NS.PESO,",
        "(CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,",
        "NS.VALOR_TOTAL,", "NS.INSS,", "NS.IRRF,", "NS.IPI,", "NS.IPI_VALOR,", "NS.ICMS,", "NS.CODIGO_SITUACAO_TRIBUTARIA,",
        "NS.CODIGO_UNIDADE_MEDIDA,", "CF.Codigo_Classificacao Codigo_Classificacao,", "P.Classificacao_Fiscal,",
        "NULL OBSERVACAO_CORPO,", "NS.SEQUENCIAL_ITEM_NOTA_SERVICO", "FROM KORVA_MAT.ITEM_NOTA_SERVICO NS,",
        "KORVA_VEN.PRODUTO P,", "KORVA_FIS.CLASSIFICACAO_FISCAL CF", "WHERE SEQUENCIAL_NOTA_SAIDA         = :SEQ_NOTA",
        "AND  P.Codigo_Produto (+)         = NS.Codigo_Produto", "AND CF.Id_Classificacao_Fiscal(+) =  P.Id_Classificacao_Fiscal"};
    for (int k = 0; k < 3; ++k) {
        s.insert(s.end(), {"UNION ALL", "SELECT", "NULL CODIGO_PRODUTO,", "NULL DESCRICAO,", "0 QUANTIDADE,", "NULL PESO,",
                           "0 VALOR_UNITARIO,", "0 VALOR_TOTAL,", "0 INSS,", "0 IRRF,", "0 IPI,", "0 IPI_VALOR,", "0 ICMS,",
                           "NULL CODIGO_SITUACAO_TRIBUTARIA,", "NULL CODIGO_UNIDADE_MEDIDA,", "NULL Codigo_Classificacao,",
                           "NULL Classificacao_Fiscal,",
                           "SUBSTR(NOTA_SAIDA.OBSERVACOES_CORPO," + std::to_string(130 * k + 1) + ",130) OBSERVACOES_CORPO,",
                           "NULL SEQUENCIAL_ITEM_NOTA_SERVICO", "FROM KORVA_MAT.NOTA_SAIDA",
                           "WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA", "AND NOTA_SAIDA.OBSERVACOES_CORPO IS NOT NULL"});
        if (k) s.push_back("AND LENGTH(NOTA_SAIDA.OBSERVACOES_CORPO) > " + std::to_string(130 * k));
    }
    s.insert(s.end(), {") TMP", "ORDER BY TMP.SEQUENCIAL_ITEM_NOTA_SERVICO"});
    return s;
}

bool KG(const Registro& r) { return r.Dados->FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() == "KG"; }

Tabela Item() {
    return {
        {0, 2, Padrao, Completa(Campo("CODIGO_PRODUTO"), 7)},
        {0, 58, Padrao, Se(&KG, ValorR("QUANTIDADE", "00#.###", 7))},
        {0, 70, Padrao, Campo("Codigo_Classificacao", 4)},
        {0, 77, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 85, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 91, Padrao, Se(&KG, ValorR("PESO", "#,###,###.000", 12))},
        {0, 94, Padrao,
         Se([](const Registro& r) { return !KG(r) && r.Dados->FieldByName("QUANTIDADE").AsFloat() != 0; },
            ValorR("QUANTIDADE", "00#.###", 7))},
        {0, 106, Padrao, ValorR("VALOR_UNITARIO", "###,###,##0.0000", 10)},
        {0, 126, Padrao, ValorR("VALOR_TOTAL", "###,###,##0.00", 10)},
        {0, 140, Padrao, Valor("ICMS", "#0.0")},
        {0, 146, Padrao, Valor("IPI", "#0.0")},
        {0, 150, Padrao, ValorR("IPI_VALOR", "###,###,##0.00", 8)},
    };
}

Tabela Canhoto() {
    return {{63, 40, Padrao, Campo("NOME_CLIENTE", 60)},
            {63, 105, Padrao, Junta({Fixo("Valor Total: "), Valor("VALOR_TOTAL", "###,###,##0.00")})},
            {63, 144, Expandido, ImpressaoComum::Numero("000000")}};
}


// The carrier's tax number: "." as it is, a company's or a person's in
// its mask, anything else as stored.
std::string CGCTransportadora(const Registro& r) {
    std::string c = r.Dados->FieldByName("CGC_TRANSPORTADORA").AsString();
    if (c == ".") return c;
    const std::string tipo = r.Dados->FieldByName("TIPO_PESSOA_TRANSP").AsString();
    if (tipo == "J") return U_KORVA::FormataCNPJ(c);
    if (tipo == "F") return U_KORVA::FormataCPF(c);
    return c;
}

Layout Monta() {
    Layout L;
    L.Marca = Marca;
    L.Notas.HoraSaida = false;
    L.Notas.EnderecoTransportadoraJunto = true;
    L.Notas.Empresa = false;
    L.Notas.ICMSST = Substituicao::Nenhuma;
    L.Notas.TipoPessoaTransportadora = true;
    L.MarcasGravacao = {.Inicio = false, .Nota = true};
    L.Dialogo = true;
    L.QuandoNotas = AberturaNotas::AntesDoDialogo;
    L.Linhas = 66;
    L.Colunas = 160;
    L.LPP = rdprint::Seis;
    L.Fonte = rdprint::S20cpp;
    L.Cabecalho = TabelaCabecalho({.XX = {3, 103}, .Numero = {3, 144}, .Natureza = {8, 1}, .Operacao = {8, 56},
                                   .Nome = {11, 1}, .CGC = {11, 104}, .Emissao = {11, 146},
                                   .Endereco = {13, 1}, .Bairro = {13, 80}, .CEP = {13, 124}, .Saida = {13, 146},
                                   .Cidade = {15, 1}, .Fone = {15, 66}, .UF = {15, 97}, .Inscricao = {15, 106},
                                   .EstiloXX = Comp12});
    L.Item = Item();
    Forma F;
    F.PaginaCheia = Asteriscos(94, 5);
    const Tabela canhoto = Canhoto();
    F.PaginaCheia.insert(F.PaginaCheia.end(), canhoto.begin(), canhoto.end());
    L.Itens = [F](Nota& n) { Itens(n, F); };
    L.AbreItens = false;
    // The ICMS observations from the cursor in three pieces of 152; the body
    // observation came with the items.
    L.ColunaObservacao = 1;
    L.ColunaObservacaoIcms = 1;
    L.PartesCorpo = 0;
    L.LarguraIcms = 152;
    L.PartesIcms = 3;
    L.Limite = INT_MAX;  // no item limit: the area carries over
    L.Totais = TabelaCaixas({.BaseIcms = {42, 12}, .Icms = {42, 44}, .BaseSubstituicao = {42, 80},
                             .IcmsSubstituicao = {42, 110}, .TotalProdutos = {42, 138},
                             .Frete = {44, 12}, .Seguro = {44, 44}, .Despesas = {44, 80}, .IPI = {44, 110},
                             .Total = {44, 138},
                             .Transportadora = {47, 1}, .TipoFrete = {47, 94}, .Placa = {47, 102},
                             .CGCTransportadora = {47, 128},
                             .EnderecoTransportadora = {49, 1}, .CidadeTransportadora = {49, 82},
                             .UFTransportadora = {49, 120}, .IETransportadora = {49, 128},
                             .Volumes = {51, 5}, .Especie = {51, 20}, .PesoBruto = {51, 116}, .PesoLiquido = {51, 142},
                             .Substituicao = false, .LarguraPeso = 0, .MascaraPeso = "###.000"});
    for (Celula& c : L.Totais)
        if (c.Linha == 47 && c.Coluna == 128) c.Texto = &CGCTransportadora;
    L.Impostos = Tributos{.Linha = 55, .Colunas = {2, 11, 24, 49, 66},
                          .Titulo = "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota",
                          .ColunaTitulo = 2, .AbaixoSoComLinhas = true};
    L.Adicional = Adicionais{.Coluna = 1, .Largura = 79, .Partes = 5, .Troca = true, .LinhaAlemDaQuarta = 59};
    L.Classificacao = Classificacoes{.Linha = 59, .Colunas = {1, 18, 34, 50}, .Maximo = 8};
    L.Canhoto = Canhoto();
    return L;
}

}  // namespace

Tabela Asteriscos(int ColunaTipoFrete, int ColunaVolumes, int Linha) {
    const int d = Linha - 42;
    Tabela t;
    for (int linha : {42, 44})
        for (int coluna : {12, 44, 80, 110, 138}) t.push_back({linha, coluna, Padrao, Fixo("******")});
    for (const auto& [linha, coluna, run] : std::initializer_list<std::tuple<int, int, const char*>>{
             {47, 2, "****************"}, {47, ColunaTipoFrete, "**"}, {47, 102, "********"}, {47, 128, "********"},
             {49, 2, "****************"}, {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"},
             {51, ColunaVolumes, "***"}, {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"}})
        t.push_back({linha, coluna, Padrao, Fixo(run)});
    for (Celula& c : t) c.Linha += d;
    return t;
}

void Itens(Nota& n, const Forma& F) {
    Transporte& T = n.T;
    T.ColunaPara = 28;
    T.ColunaDe = 10;
    // A break with nothing of value carried yet holds its "DE TRANSPORTE"
    // back to the first later step that has.
    T.Regra = RegraDe::PositivoAdiado;
    std::unique_ptr<db::TQuery> proprios;
    if (F.ObservacaoNasLinhas) proprios = n.Consulta(SQLItens(), "SEQ_NOTA");
    db::TQuery& q = proprios ? *proprios : *n.Itens;
    int linhasNota = 0;
    for (q.First(); !q.Eof(); q.Next()) ++linhasNota;
    T.Inicia(1);
    auto passo = [&] {
        if (T.PaginaCheia(F.Linhas) && linhasNota > F.Linhas) {
            T.ImprimePara(n.RDprint, ++n.Linha);
            ImpressaoComum::Imprime(n.RDprint, F.PaginaCheia, n.DaNota());
            n.RDprint.Novapagina();
            T.NovaPagina();
            ImprimeCabecalho(n, true);
            n.Linha = F.CursorNovaPagina ? F.CursorNovaPagina : F.Cursor;
        }
        ++n.Linha;
        if (T.ImprimeDe(n.RDprint, n.Linha)) ++n.Linha;
    };
    n.Linha = F.Cursor;
    for (q.First(); !q.Eof(); q.Next()) {
        if (F.PassoAntes) passo();
        if (F.ObservacaoNasLinhas && q.FieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").IsNull()) {
            // A body-observation row (no item key: an item may have no
            // product): a CR starts a line, an LF alone is dropped; the last
            // segment goes below without a step.
            const db::TField& o = q.FieldByName("OBSERVACAO_CORPO");
            if (o.IsNull()) continue;
            --n.Linha;
            std::string pendente;
            for (char c : o.AsString()) {
                if (c == '\r') {
                    passo();
                    ++T.LinhasPagina;
                    ++linhasNota;
                    n.Escreve(n.Linha, 1, pendente);
                    pendente.clear();
                } else if (c != '\n') {
                    pendente += c;
                }
            }
            if (!pendente.empty()) {
                ++T.LinhasPagina;
                n.Escreve(++n.Linha, 1, pendente);
            }
            continue;
        }
        ++T.LinhasPagina;
        const std::string d = U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(q.FieldByName("DESCRICAO").AsString()));
        const bool texto = F.Texto && F.Texto(q, d);
        ImpressaoComum::Imprime(n.RDprint, texto ? F.ItemTexto : n.L.Item, Registro{&q, n.Numero}, n.Linha);
        if (!texto) T.Total += q.FieldByName("VALOR_TOTAL").AsFloat();
        const int largura = texto ? F.LarguraTexto : 40, partes = texto ? F.PartesTexto : 5;
        n.Escreve(n.Linha, F.ColunaDescricao, rtl::Copy(d, 1, largura));
        for (int k = 1; k < partes && rtl::Length(d) > largura * k; ++k) {
            ++T.LinhasPagina;
            ++linhasNota;
            passo();
            n.Escreve(n.Linha, F.ColunaDescricao, rtl::Copy(d, largura * k + 1, largura));
        }
        if (!F.PassoAntes) passo();
    }
    n.Linha = F.IcmsAbaixoAte && n.Linha < F.IcmsAbaixoAte ? n.Linha + 1 : F.LinhaIcms;
    n.Corpo = 0;
}

void ImpressaoNotaAvulsaGrevik(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Grevik
