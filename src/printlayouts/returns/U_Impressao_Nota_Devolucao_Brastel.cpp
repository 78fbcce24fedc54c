/*
 * Builds one plant's return invoice layout and hands it to the shared return printer, which calls
 * back into the functions stored in that layout. InicioDaDevolucao opens the returned invoices and
 * the rural property; ParametrosItens later walks those same invoices to bind the reference text
 * of the statement made by SQLItens, so it has to come second. ContaLinha measures a fetched row,
 * ImprimeLinha prints it, and FimDaDevolucao ends with the declaration and the database update.
 * Queries, line counters and the form number pass between them in the Execucao; the layout itself
 * holds nothing of a single return.
 */
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Brastel.h"

#include <memory>

#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Brastel.h"
#include "printlayouts/returns/ImpressaoNotaDevolucao.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Devolucao_Brastel {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

// A plain SQL comment placed behind the first SELECT or UPDATE keyword of each statement, so it
// marks the statement without changing its result. With no plus sign after the opening, Oracle
// does not take it for a hint.
const char* const Marca = "/*PRG #6470*/";

// Fixes the section name. The qualifier in the body is needed: this function hides the longer one
// of the same name, so an unqualified call with a section would not compile, here or in
// RegistroMinisterio.
std::string Ajuste(const char* chave) { return ImpressaoComum::Ajuste("Brastel", chave); }

// The returned invoices of the return, by number, and the rural property
// of the first one (KORVA_AGR): the recipient block prints it in place of
// the customer's address when there is one.
void InicioDaDevolucao(Execucao& x) {
    // The query is made only while the pointer is null and belongs to x.Dono; a later call with
    // the same Execucao reuses it and only binds a new value.
    if (!x.Notas)
        x.Notas = NovaQuery(x.Dono, {std::string(" SELECT ") + Marca + " NS.NOTA_SAIDA, NS.DATA_EMISSAO, NS.ID_PROPRIEDADE_RURAL ",
                                     " FROM KORVA_MAT.NOTA_SAIDA NS, ",
                                     " KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ",
                                     " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE ",
                                     " AND NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA ",
                                     " ORDER BY NS.NOTA_SAIDA "});
    // Close comes before the new value and Open, so that the statement runs again for this return
    // instead of keeping rows fetched for an earlier one.
    x.Notas->Close();
    x.Notas->ParamByName("ID_DEVOLUCAO_CLIENTE").SetAsFloat(x.Cabecalho->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat());
    x.Notas->Open();
    // The lower-case column names are those the recipient block of CabecalhoDoc looks up. Each nvl
    // turns a missing part into '0' and bairro is a constant blank, so a property that is found
    // gives no null in any of them.
    if (!x.Auxiliar)
        x.Auxiliar = NovaQuery(
            x.Dono, {std::string("select ") + Marca +
                         " nome ||'-'|| nvl(endereco,'0') endereco, ' ' bairro, nvl(cidade,'0') cidade, nvl(cep,'0') cep, "
                         "nvl(uf,'0') uf, nvl(inscricao_estadual,'0') inscricao_produtor  from korva_agr.propriedade_rural",
                     " where id_propriedade_rural  = :propriedade"});
    x.Auxiliar->Close();
    // Notas has just been opened and still stands on its first row, the lowest invoice number; the
    // property is taken from there. Moving through Notas before this line would pick another
    // invoice's property.
    x.Auxiliar->ParamByName("propriedade").SetAsFloat(x.Notas->FieldByName("ID_PROPRIEDADE_RURAL").AsFloat());
    x.Auxiliar->Open();
}

// "DEVOLUCAO REFERENTE NF(s): " and the returned invoices' numbers, bound
// as a value (never written into the statement).
void ParametrosItens(Execucao& x, db::TQuery& q) {
    // Needs Notas open, which InicioDaDevolucao sees to. Invoices 101 and 102 give "101/102", the
    // slash being added only once there is text before it. The loop leaves Notas past its last
    // row, so later readers must call First again.
    std::string numeros;
    for (x.Notas->First(); !x.Notas->Eof(); x.Notas->Next())
        numeros += (numeros.empty() ? "" : "/") + x.Notas->FieldByName("NOTA_SAIDA").AsString();
    q.ParamByName("REFERENCIA").SetAsString("DEVOLUCAO REFERENTE NF(s): " + numeros);
}

// The items' tables and joins: the tax group, classification and material
// of the product of the same material in the material's unit, one a box.
std::vector<std::string> OrigemItens() {
    // The (+) joins keep an item whose product has no line or no fiscal classification; material,
    // family and group must exist or the item drops out of the result. Unit and box quantity
    // narrow PRODUTO_P to one row a material: a second match would print the item twice.
    return ImpressaoNotaDevolucao::OrigemItens(
        {"KORVA_VEN.PRODUTO PRODUTO_P", "KORVA_MAT.MATERIAL", "KORVA_MAT.FAMILIA", "KORVA_MAT.GRUPO", "KORVA_VEN.LINHA",
         "KORVA_FIS.CLASSIFICACAO_FISCAL"},
        {"   AND MATERIAL.CODIGO_MATERIAL                        = PRODUTO.CODIGO_MATERIAL ",
         "   AND PRODUTO_P.CODIGO_MATERIAL                       = MATERIAL.CODIGO_MATERIAL ",
         "   AND PRODUTO_P.CODIGO_UNIDADE_MEDIDA                 = MATERIAL.CODIGO_UNIDADE_MEDIDA ",
         "   AND PRODUTO_P.QUANTIDADE_CAIXA                       = 1 ",
         "   AND FAMILIA.CODIGO_FAMILIA                          = MATERIAL.CODIGO_FAMILIA ",
         "   AND GRUPO.CODIGO_GRUPO                              = FAMILIA.CODIGO_GRUPO ",
         "   AND LINHA.SEQUENCIAL_LINHA (+)                      = PRODUTO.SEQUENCIAL_LINHA ",
         "   AND CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO_P.ID_CLASSIFICACAO_FISCAL "},
        "PRODUTO_P");
}

// Three selects joined by UNION ALL: the items, the ICMS-group observations and the reference
// text. Column names come from the first select, and the three must keep the same 13 columns in
// the same order. A column added to one has to be added to all.
std::vector<std::string> SQLItens() {
    const std::string lote = "KORVA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM)";
    // OBSERVACAO is null here and filled in the other two selects, which is how ImprimeLinha tells
    // an item from a text. The lot function stands twice in the DECODE, so "Lotes:" appears only
    // when there are lots. In Oracle a null joins as nothing, so a product without a line reads as
    // its description and a final slash.
    std::vector<std::string> s = {
        std::string("SELECT ") + Marca + " DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE, ",
        "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, ",
        "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO, ",
        "       PRODUTO.CODIGO_PRODUTO, ",
        "       SUBSTR(PRODUTO.DESCRICAO_FATURAMENTO,1,25) ||'/'|| SUBSTR(LINHA.DESCRICAO,1,20) DESCRICAO_PRODUTO, ",
        "       PRODUTO.CODIGO_UNIDADE_MEDIDA, ",
        "       PRODUTO.ALIQUOTA_IPI, ",
        "       SUBSTR(PRODUTO.OBSERVACAO || DECODE(" + lote + ", NULL, NULL, '     Lotes: ' || " + lote +
            "), 1, 85) OBSERVACAO_PRODUTO, ",
        "       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, ",
        "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, ",
        "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, ",
        "       NOTA_SAIDA.NOTA_SAIDA, ",
        "       NULL OBSERVACAO "};
    const std::vector<std::string> origem = OrigemItens();
    s.insert(s.end(), origem.begin(), origem.end());
    // DISTINCT folds a text shared by several items into one row: three items of the same ICMS
    // group print its observation once.
    s.insert(s.end(), {"UNION ALL ",
                       "SELECT DISTINCT 0 QUANTIDADE, 0, 0, NULL, NULL, NULL, 0, NULL, NULL, NULL, 0, 0, "
                       "ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACAO "});
    s.insert(s.end(), origem.begin(), origem.end());
    // Starts with AND because it carries on the WHERE clause that ends the shared tables and
    // joins; it must directly follow them. Blank observations are left out here, as they would
    // otherwise take up a text row.
    s.insert(s.end(), {"   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL ",
                       "UNION ALL ",
                       "SELECT 0, 0, 0, NULL, NULL, NULL, 0, NULL, NULL, NULL, 0, 0, :REFERENCIA FROM DUAL "});
    return s;
}

// Used for counting as well as for printing, so that both measure the same joined text.
std::string Junta(const db::TField& f) { return U_KORVA::JuntaLinhas(f.AsString()); }

// The rows a row takes: one, and a product observation one more up to 30
// characters and two more beyond.
int ContaLinha(const Execucao& x) {
    // No observation gives 1 row, one of 20 characters gives 2 and one of 31 gives 3.
    const int n = rtl::Length(Junta(x.Itens->FieldByName("OBSERVACAO_PRODUTO")));
    return 1 + (n == 0 ? 0 : n <= 30 ? 1 : 2);
}

// An item row with its product observation below it (one or two lines of
// comp17); a text row (ICMS-group observations, the reference) one line
// below the counter, in two pieces when longer than 55 characters.
bool ImprimeLinha(Execucao& x) {
    // Built at the first row and shared by all later ones, so it may hold column positions and
    // field names but no values. The row offset is 0 throughout; the actual line is passed in as
    // x.Linha.
    static const Tabela item = {
        {0, 2, Padrao, Campo("CODIGO_PRODUTO")},
        {0, 8, Padrao, Campo("DESCRICAO_PRODUTO", 39)},
        {0, 48, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 53, Padrao, Campo("CODIGO_UNIDADE_MEDIDA")},
        {0, 53, Padrao, ValorAD("QUANTIDADE", "##0.000#", 10)},
        {0, 65, Padrao, ValorAD("VALOR_UNITARIO", "###,###,##0.00", 10)},
        {0, 79, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", "###,###,##0.00", 11)},
        {0, 94, Padrao, Taxa("ALIQUOTA_ICMS", "###%")},
    };
    auto linha = [&](int n, int coluna, const std::string& t) {
        x.RDprint.ImpF(n, coluna, t, Comp17, vcl::clNone);
    };
    const db::TField& texto = x.Itens->FieldByName("OBSERVACAO");
    // Only the item select leaves OBSERVACAO null, so this test parts the items from the text
    // rows.
    if (texto.IsNull()) {
        Imprime(x.RDprint, item, x.DoItem(), x.Linha);
        const std::string obs = Junta(x.Itens->FieldByName("OBSERVACAO_PRODUTO"));
        if (obs.empty()) return true;
        // An observation of 70 characters prints 55 on the first line and 15 on the second. The
        // query cuts it at 85, so two lines are enough. Linha and LinhasPagina advance together
        // for each extra line, which keeps the position and the page count in step.
        const bool duas = rtl::Length(obs) > 55;
        linha(++x.Linha, 8, duas ? rtl::Copy(obs, 1, 55) : obs);
        ++x.T.LinhasPagina;
        if (duas) {
            linha(++x.Linha, 8, rtl::Copy(obs, 56, 100));
            ++x.T.LinhasPagina;
        }
        return true;
    }
    const std::string t = Junta(texto);
    // The long text goes on the two lines below the counter, and the counter is then left on the
    // second of them. A second piece holds at most 100 characters, so a text is printed up to its
    // 155th.
    if (rtl::Length(t) > 55) {
        linha(x.Linha + 1, 2, rtl::Copy(t, 1, 55));
        linha(x.Linha + 2, 2, rtl::Copy(t, 56, 100));
        x.Linha += 2;
        ++x.T.LinhasPagina;
    } else {
        linha(x.Linha + 1, 2, t);
    }
    return true;
}

// The declaration, the number, and the final write-back: the return printed
// and every lot of its items documented with the number.
void FimDaDevolucao(Execucao& x) {
    // Printed ahead of the status test, so a reprint carries the declaration too.
    Escreve(x.RDprint, 53, 2, Declaracao(), Comp17);
    // A return already marked as printed leaves here, and its lots keep the document number they
    // were given the first time.
    if (x.Cabecalho->FieldByName("SITUACAO_DEVOLUCAO").AsString() == "I") return;
    // One PL/SQL block does the status, the lots and the COMMIT, so an error on the way stops it
    // before the commit. The query has no owner; the unique_ptr frees it.
    std::unique_ptr<db::TQuery> q(NovaQuery(
        nullptr, {"BEGIN ",
                  std::string(" UPDATE ") + Marca + " korva_ven.devolucao_cliente ",
                  "    SET situacao = 'I' ",
                  "  WHERE id_devolucao_cliente = :id_devolucao_cliente; ",
                  "  FOR reg IN (SELECT DEVOLUCAO_CLIENTE_ITEM_LOTE.SEQUENCIAL_CONTA_CORRENTE ",
                  "                FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE, ",
                  "                     KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM, ",
                  "                     KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA ",
                  "               WHERE DEVOLUCAO_CLIENTE_ITEM_LOTE.ID_DEVOLUCAO_CLIENTE_ITEM = DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ",
                  "                 AND DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA ",
                  "                 AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :id_devolucao_cliente) LOOP ",
                  "             UPDATE korva_ven.conta_corrente_produto                          ",
                  "                SET documento = :nota                                         ",
                  "              WHERE sequencial_conta_corrente = reg.sequencial_conta_corrente;",
                  "  END LOOP; ",
                  "COMMIT;           ",
                  "END;              "}));
    // The block names this parameter twice, in the UPDATE and in the cursor, and it is bound once
    // by name.
    q->ParamByName("id_devolucao_cliente").SetAsFloat(x.Cabecalho->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat());
    q->ParamByName("nota").SetAsString(NumeroSimples(x.Numero));
    q->ExecSQL();
}

Layout Monta() {
    Layout L;
    L.Dialogo = false;
    L.Setup = true;
    L.SetupAborta = true;
    L.Fonte = rdprint::S12cpp;
    L.Linhas = 66;
    L.Colunas = 140;
    L.Preview = false;
    L.PropriedadeDaTela = false;
    L.Marca = Marca;
    L.Cabecalho.ClienteDireto = true;
    L.Cabecalho.Substituicao = false;
    L.Cabecalho.OrdemDaNota = true;
    L.Cabecalho.TipoNota = true;
    L.Cabecalho.VolumesDasNotas = true;
    L.Numero = Numeracao::SequenciaAntes;
    // Under form control, and for a return that takes no form number, the
    // inbound invoice's own number.
    L.NumeroProprio = [](const Execucao& x) {
        return !U_KORVA::FormularioSemControle() || x.Cabecalho->FieldByName("TIPO_NOTA").AsString() == "T";
    };
    // 'I' is the status FimDaDevolucao writes after printing, so a return printed before is found
    // in this list.
    L.SemGravacao = {"I", "C"};
    L.InicioDaDevolucao = InicioDaDevolucao;
    L.SQLItens = SQLItens;
    L.ParametrosItens = ParametrosItens;
    L.ContaLinha = ContaLinha;
    L.ImprimeLinha = ImprimeLinha;
    L.LinhaItens = 21;
    L.AvancaAntes = true;
    L.LinhasContagem = 15;
    L.LinhasQuebra = 15;
    L.TesteAntes = false;
    L.Transporte.ColunaDe = 1;
    L.Transporte.ColunaPara = 28;
    L.Obs = {.Campo = "OBSERVACAO", .Corrida = false, .Linha = 36, .Coluna = 2, .Largura = 60, .Linhas = 3,
             .Estilo = Comp17};
    L.Tributacao.reset();
    L.CabecalhoDoc = {
        {2, 75, Padrao, Fixo("XX")},
        {7, 2, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 25)},
        {7, 34, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {10, 2, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {10, 64, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {10, 87, Padrao, Campo("DATA_EMISSAO")},
        {12, 2, Padrao, CampoOu("endereco", "ENDERECO_CLIENTE")},
        {12, 48, Padrao, CampoOu("bairro", "BAIRRO_CLIENTE")},
        {12, 73, Padrao, CampoOu("cep", "CEP_CLIENTE")},
        {12, 87, Padrao, TrechoCampo("DATA_ENTRADA", 1, 10)},
        {14, 2, Padrao, CampoOu("cidade", "CIDADE_CLIENTE")},
        {14, 60, Padrao, CampoOu("uf", "UF_CLIENTE")},
        {14, 64, Padrao, CampoOu("inscricao_produtor", "INSCRICAO_ESTADUAL_CLIENTE")},
    };
    // The boxes are given by line and column. Every position here has its asterisks in Continua
    // below, so a box that moves must be moved in both.
    L.Totais = TabelaCaixas({.BaseIcms = {42, 8}, .Icms = {42, 24}, .BaseSubstituicao = {42, 50},
                             .IcmsSubstituicao = {42, 70}, .TotalProdutos = {42, 82},
                             .Frete = {44, 8}, .Seguro = {44, 24}, .IPI = {44, 70}, .Total = {44, 82},
                             .Transportadora = {47, 4}, .TipoFrete = {47, 58}, .Placa = {47, 60},
                             .CGCTransportadora = {47, 75},
                             .EnderecoTransportadora = {49, 4}, .CidadeTransportadora = {49, 48},
                             .UFTransportadora = {49, 71}, .IETransportadora = {49, 75},
                             .Volumes = {51, 10}, .Especie = {51, 20}, .PesoBruto = {51, 72}, .PesoLiquido = {51, 85},
                             .Substituicao = false, .PlacaComp12 = false});
    // The one box of the second totals line with no field of its own in the table above: a fixed
    // zero at column 50.
    L.Totais.push_back({44, 50, Padrao, Fixo("0,00")});
    L.Continua = Fixos({{47, 4, "****************"}, {47, 58, "***"}, {47, 60, "********"}, {47, 75, "***"},
                        {49, 4, "****************"}, {49, 48, "****************"}, {49, 71, "***"},
                        {49, 75, "*********"}, {51, 10, "***"}, {51, 20, "*****"}, {51, 72, "*******"},
                        {51, 85, "*******"}});
    for (int linha : {42, 44})
        for (int coluna : {8, 24, 50, 70, 82}) L.Continua.push_back({linha, coluna, Padrao, Fixo("******")});
    L.Continua.push_back({63, 5, Padrao, NumeroSeis()});
    // The lambda puts off the call until the line is printed. The layout is built once, so a text
    // fetched here would stay as it was at the first print.
    L.Rodape = {{40, 78, Padrao, [](const Registro&) { return RegistroMinisterio(); }}};
    L.Ultima = {{61, 5, Padrao, Numero("000000")}};
    L.FimDaDevolucao = FimDaDevolucao;
    return L;
}

}  // namespace

// Without the plant's own setting the return prints the same fixed texts as
// the plant's outbound and manual-invoice forms, never a blank.
std::string RegistroMinisterio() {
    return ImpressaoComum::Ajuste("Brastel", "RegistroMinisterio", U_Impressao_Nota_Saida_Brastel::RegistroMinisterio);
}

// Both settings empty gives the outbound form's address. Either one alone already replaces that
// whole text, so the two are to be set together: "RUA A" and "123" give " RUA A - AGENDAMENTO PELO
// FONE 123".
std::string Declaracao() {
    const std::string endereco = Ajuste("EnderecoEmbalagem");
    const std::string telefone = Ajuste("TelefoneEmbalagem");
    if (endereco.empty() && telefone.empty()) return DeclaracaoEmbalagem(U_Impressao_Nota_Saida_Brastel::EnderecoEmbalagem);
    return DeclaracaoEmbalagem(" " + endereco + " - AGENDAMENTO PELO FONE " + telefone);
}

void ImpressaoNotaDevolucaoBrastel(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    // Built at the first call and shared by every later print; being const, it cannot pick up
    // changes from one return to the next.
    static const Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Brastel
