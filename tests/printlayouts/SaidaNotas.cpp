/*
 * Seeds a small invoicing database, drives the invoice screen through a print run and lets tests
 * look at the result. SetUp lays down master data, registers the layouts, creates the screen and
 * hooks the print preview; a test then adds notes with Cria, may choose a layout or form control,
 * and calls Imprime. Output comes back by two routes: preview jobs gathered in Jobs, or a
 * temporary file used as the printer port. Boletos bypasses the screen's button and calls a
 * routine directly with its own query. Limpa and LimpaTudo delete the notes but keep the master
 * data, so one test can run several cases.
 */
#include "SaidaNotas.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "Devolucoes.h"
#include "billing/U_Numero_Nota.h"
#include "boundary/U_Impressao.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "printlayouts/outbound/U_ImpressaoNotaSaidaFentira.h"
#include "printlayouts/outbound/U_ImpressaoNotaSaidaHolvarNovo.h"
#include "printlayouts/outbound/U_ImpressaoNotaSaidaTebrin.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Brastel.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Holvar.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Lomeva.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Bexlun.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Continuo.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Dovrak.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Selvor.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Trondel.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Velquin.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Nemtra.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_NemtraNorte.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Osmira.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Quendral.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Zendor.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace saida_test {

namespace {
std::string N(double v) { return rtl::FloatToStr(v, rtl::InvariantFormatSettings()); }
// Makes a quoted SQL literal, doubling each inner quote so that it can't end the literal early:
// D'OESTE becomes 'D''OESTE'. An empty string gives '', so a caller that wants NULL has to write
// it itself, as Cria does for the body note.
std::string Q(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

}  // namespace

// Binds each export name to its layout function, so that a routine can be found by a name held as
// text. These are the names to pass to Layout; the one SetUp puts in IMPRIME_NOTA_SAIDA is the
// first registered here. The spelling is irregular, with both ex_impressao_nota_saida_ and
// ex_ImpressaoNotaSaida forms, and the Trondel name has no vantor in it, so copy names rather than
// derive them.
void RegistraLayouts() {
    using U_Impressao::RegistraExportacao;
    RegistraExportacao("ex_impressao_nota_saida_vantor", &U_Impressao_Nota_Saida_Vantor::ImpressaoNotaSaidaVantor);
    RegistraExportacao("ex_impressao_nota_saida_vantor_selvor",
                       &U_Impressao_Nota_Saida_Vantor_Selvor::ImpressaoNotaSaidaVantorSelvor);
    RegistraExportacao("ex_impressao_nota_saida_vantor_dovrak",
                       &U_Impressao_Nota_Saida_Vantor_Dovrak::ImpressaoNotaSaidaVantorDovrak);
    RegistraExportacao("ex_impressao_nota_saida_vantor_continuo",
                       &U_Impressao_Nota_Saida_Vantor_Continuo::ImpressaoNotaSaidaVantorContinuo);
    RegistraExportacao("ex_impressao_nota_saida_trondel",
                       &U_Impressao_Nota_Saida_Vantor_Trondel::ImpressaoNotaSaidaVantorTrondel);
    RegistraExportacao("ex_impressao_nota_saida_vantor_bexlun",
                       &U_Impressao_Nota_Saida_Vantor_Bexlun::ImpressaoNotaSaidaVantorBexlun);
    RegistraExportacao("ex_ImpressaoNotaSaidaFentira", &U_ImpressaoNotaSaidaFentira::ImpressaoNotaSaidaFentira);
    RegistraExportacao("ex_impressao_nota_saida_zendor", &U_Impressao_Nota_Saida_Zendor::ImpressaoNotaSaidaZendor);
    RegistraExportacao("ex_ImpressaoNotaSaidaTebrin", &U_ImpressaoNotaSaidaTebrin::ImpressaoNotaSaidaTebrin);
    RegistraExportacao("ex_impressao_nota_saida_velquin", &U_Impressao_Nota_Saida_Velquin::ImpressaoNotaSaidaVelquin);
    RegistraExportacao("ex_impressao_nota_saida_nemtra", &U_Impressao_Nota_Saida_Nemtra::ImpressaoNotaSaidaNemtra);
    RegistraExportacao("ex_impressao_nota_saida_nemtranorte",
                       &U_Impressao_Nota_Saida_NemtraNorte::ImpressaoNotaSaidaNemtraNorte);
    RegistraExportacao("ex_impressao_nota_saida_quendral",
                       &U_Impressao_Nota_Saida_Quendral::ImpressaoNotaSaidaQuendral);
    RegistraExportacao("ex_impressao_nota_saida_osmira", &U_Impressao_Nota_Saida_Osmira::ImpressaoNotaSaidaOsmira);
    RegistraExportacao("ex_impressao_nota_saida_holvar", &U_Impressao_Nota_Saida_Holvar::ImpressaoNotaSaidaHolvar);
    RegistraExportacao("ex_ImpressaoNotaSaidaHolvarNovo",
                       &U_ImpressaoNotaSaidaHolvarNovo::ImpressaoNotaSaidaHolvarNovo);
    RegistraExportacao("ex_impressao_nota_saida_lomeva", &U_Impressao_Nota_Saida_Lomeva::ImpressaoNotaSaidaLomeva);
    RegistraExportacao("ex_impressao_nota_saida_brastel", &U_Impressao_Nota_Saida_Brastel::ImpressaoNotaSaidaBrastel);
}

// Builds n weighed lines of 100 each, so a line is worth 100 * valor whatever quantidade is.
// Products run from 1 to 13 and start again: the fourteenth line (i = 13) is product 1 once more.
// Product 20, the one billed by quantity, never comes out of here and has to be added by hand.
std::vector<Item> Itens(int n, double valor, double quantidade) {
    std::vector<Item> v;
    for (int i = 0; i < n; ++i) v.push_back(Item{1 + i % 13, quantidade, 100, valor});
    return v;
}

// The rows below are the fixed points the other methods count on: romaneio 900, carrier 1,
// category 1 and charge type 1 are written as constants in Cria or Imprime. The price table is
// also numbered 900, independently of the romaneio. Companies 1, 4 and 5 each get their own number
// sequence, starting from 700, 400 and 500.
void SaidaNotas::SetUp() {
    erp.Script(R"(
INSERT INTO KORVA.CONFIG_KORVA (CONTROLA_FORMULARIO, TABELA_PAUTA, IMPRIME_NOTA_SAIDA) VALUES (0, 900, 'ex_impressao_nota_saida_vantor');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF, SIF) VALUES (1, 'FRIGORIFICO VANTOR LTDA', 'FRIG', 'SP', '2104');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF, SIF) VALUES (4, 'FRIGORIFICO VANTOR SELVOR LTDA', 'FRIG', 'SP', '2204');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF, SIF) VALUES (5, 'VANTOR DOVRAK', 'FRIG', 'SP', NULL);
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_FRETE_NOTA, PERCENTUAL_BASE, UTILIZA_NFE, TRAVAR_FAT_VALOR_DIVERGENTE) VALUES (1, 0, 0, 0, 0);
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_FRETE_NOTA, PERCENTUAL_BASE, UTILIZA_NFE) VALUES (4, 0, 0, 0);
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_FRETE_NOTA, PERCENTUAL_BASE, UTILIZA_NFE) VALUES (5, 0, 0, 0);
INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 2);
INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('AM', 'AMAZONAS', 1);
INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('EX', 'EXTERIOR', 9);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, ENDERECO, NUMERO,
  BAIRRO, CIDADE, CEP, FONE) VALUES (1, 'MERCADO CENTRAL LTDA', 'SP', '12345678000195', 'J', '110042490114', 'RUA DAS FLORES',
  '12', 'CENTRO', 'CAMPINAS', '13010000', '(19) 3232-0000');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, ENDERECO, CIDADE)
  VALUES (2, 'ATLANTIC MEAT TRADERS INC', 'EX', NULL, 'E', NULL, '5TH AVENUE 100', 'NEW YORK');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, ENDERECO, CIDADE,
  SUFRAMA, DATA_VALIDADE_SUFRAMA) VALUES (3, 'AMAZONIA CARNES LTDA', 'AM', '98765432000110', 'J', '041234567',
  'AV. DJALMA BATISTA', 'MANAUS', '200123456', DATE '2026-12-31');
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, CIDADE, UF,
  INSCRICAO_ESTADUAL, PLACA_VEICULO) VALUES (1, 'FRIO NORTE TRANSPORTES LTDA', '45997418000153', 'ROD. ANHANGUERA', 'KM 45',
  'JUNDIAI', 'SP', '407123459119', 'FRN4C31');
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, VALIDA_SUFRAMA,
  GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (1, 'VENDA', '1', 'NF', 1, 0);
INSERT INTO KORVA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO, OBSERVACAO)
  VALUES (1, '1', 'CARNES', 'ICMS CONFORME RICMS/SP ART. 52');
INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO,
  CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 2, '000', 5101, 12);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, IMPRESSAO_VENCIMENTO_FAT) VALUES (1, 'DUPLICATA', 'CA', 'N');
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA) VALUES (1, 'FATURISTA', 'KORVA', 1);
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (7, 'JOSE APARECIDO DA SILVA');
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, CODIGO_MOTORISTA, NUMERO_LACRE)
  VALUES (900, 1, 'F', 7, 'LCR-900');
INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO) VALUES (900, 'PAUTA FISCAL');
INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 700);
INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (4, 400);
INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (5, 500);
)");
    // Thirteen cuts sold by weight, each of the first nine with a
    // classification of its own, priced 15 in the fiscal table; one boxed
    // product billed by the box.
    for (int p = 1; p <= 13; ++p) {
        const std::string id = std::to_string(p);
        // The id is appended as the last digit of an eight-digit NCM code, which works only while
        // it is a single digit. Products 10 to 13 therefore borrow classification 1, giving tests
        // both distinct and repeated classifications.
        if (p <= 9)
            Exec("INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO) "
                 "VALUES (" + id + ", '0201300" + id + "', " + std::to_string(10 + p) + ")");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO, "
             "ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS) VALUES (" + id + ", " + std::to_string(100 + p) +
             ", 'KG', 'CORTE BOVINO RESFRIADO " + id + "', " + std::to_string(p <= 9 ? p : 1) + ", 1)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (900, " + id +
             ", 15)");
    }
    // Lies outside the loop because it differs from the cuts: it has no row in price table 900,
    // and Cria recognises the number 20 and bills it by quantity in boxes.
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO, "
         "ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS) VALUES (20, 120, 'KG', 'HAMBURGUER BOVINO CAIXA 36', 1, 1)");
    RegistraLayouts();
    tela_ = vcl::CreateForm<TF_Nota_Faturada>(nullptr, F_Nota_Faturada);
    // Every preview opened during a print ends here: its job is added to Jobs and the window is
    // dismissed with Cancel, so no test waits for a user. Jobs keeps the order in which previews
    // open, which is the job index that Linha and Em take.
    erp.Ui().OnModal<rdprint::TRDprintPreview>("TRDprintPreview", [this](rdprint::TRDprintPreview& p) {
        Jobs.push_back(p.Job());
        p.SetModalResult(vcl::mrCancel);
    });
    // The process id keeps test programs running at the same time from writing to one another's
    // file. Tests within one process share the name, which is why each print removes the file
    // first.
    arquivoPorta_ = (std::filesystem::temp_directory_path() / ("saida_porta_" + std::to_string(::getpid()))).string();
}

// Undoes the derived set-up before the base one: the screen goes while the base fixture is still
// up. The null test covers a SetUp that stopped before creating the screen, and removing a file
// that was never written does no harm.
void SaidaNotas::TearDown() {
    if (tela_) tela_->Free();
    std::remove(arquivoPorta_.c_str());
    ErpTest::TearDown();
}

// Writes one note with all its dependent rows: order, note, items, discounts, receivables and tax.
// Product, client, category and company must already exist in the master data. Keys are derived
// from n.id, so two notes present at once need different ids.
void SaidaNotas::Cria(const Nota& n) {
    const std::string id = std::to_string(n.id);
    double produtos = 0;
    // Product 20 is charged by quantity and the others by weight; the same choice is repeated in
    // the item rows below, and the two must agree or the note's total won't match its lines. Two
    // lines of weight 100 at 15 give 3000; with a discount of 150 and freight of 50 the total is
    // 2900.
    for (const Item& i : n.itens) produtos += (i.produto == 20 ? i.quantidade : i.peso) * i.valor;
    double descontos = 0;
    for (double d : n.descontos) descontos += d;
    const double total = produtos - descontos + n.frete;
    // The order goes in first because the note and its items refer to it. It shares the note's id,
    // while its visible number is 5000 higher: note 3 has order number 5003.
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (" + id + ", " + std::to_string(n.id + 5000) + ", " +
         std::to_string(n.empresa) + ", " + std::to_string(n.cliente) + ", " + std::to_string(n.categoria) + ", 900)");
    // The note's id and its printed number are separate: n.id is the key used in lookups, n.numero
    // goes to NOTA_SAIDA. Weights and volumes are fixed values that don't follow from the items,
    // so a test can't expect them to add up.
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
         "SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
         "VALOR_TOTAL, TOTAL_PRODUTOS, FRETE, DESPESAS_ACESSORIAS, TIPO_FRETE, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, "
         "PESO_BRUTO, PESO_LIQUIDO, SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, DESCRICAO_NATUREZA_OPERACAO, "
         "OBSERVACOES_CORPO) VALUES (" + id + ", " + std::to_string(n.empresa) + ", " + N(n.numero) + ", " + id +
         ", 900, 'A', " + Q(n.situacao) + ", DATE '2026-03-02', DATE '2026-03-02', " + std::to_string(n.cliente) +
         ", " + std::to_string(n.categoria) + ", " + N(total) + ", " + N(produtos) + ", " + N(n.frete) + ", 0, 'C', 12, 'CAIXA', 'VANTOR', 1234.5, 1200, 1, "
         "5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO', " + (n.observacaoCorpo.empty() ? "NULL" : Q(n.observacaoCorpo)) +
         ")");
    int k = 0;
    for (const Item& i : n.itens) {
        // One hundred keys are set aside per note: the second item of note 3 is 302. Item 101 of a
        // note would take the key of the next note's first item. The same number serves both the
        // order item and the invoiced item, linking them one to one.
        const std::string item = std::to_string(n.id * 100 + ++k);
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "UNIDADE_MEDIDA_FATURAMENTO) VALUES (" + item + ", " + id + ", " + std::to_string(i.produto) + ", " +
             (i.produto == 20 ? "'CX'" : "NULL") + ")");
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
             "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, "
             "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, VALOR_TOTAL) VALUES (" + item + ", " +
             id + ", " + std::to_string(i.produto) + ", " + item + ", " + N(i.quantidade) + ", " + N(i.peso) + ", " +
             N(i.valor) + ", " + (i.produto == 20 ? "'U'" : "'P'") + ", 0, '000', 5101, 12, " +
             N((i.produto == 20 ? i.quantidade : i.peso) * i.valor) + ")");
    }
    // Restarts the count for the discount keys, which allow ten per note: the first discount of
    // note 3 is 31. The 5 percent stored beside each is constant and isn't worked out from the
    // value.
    k = 0;
    for (double d : n.descontos)
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, "
             "PERCENTUAL) VALUES (" + std::to_string(n.id * 10 + ++k) + ", " + id + ", 'PR', " + N(d) + ", 5)");
    // Splits the total evenly, unrounded, over the receivables: 2900 in two gives 1450 each. With
    // zero titles the body never runs, so the division by n.titulos is never reached. Title t
    // falls due on day t of April, which limits a note to 30, and keys of ten per note limit it to
    // 10 when the next id is also in use.
    for (int t = 1; t <= n.titulos; ++t) {
        const std::string tid = std::to_string(n.id * 10 + t);
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
             "ID_ESPECIE_COBRANCA, DATA_VENCIMENTO, VALOR) VALUES (" + tid + ", " + std::to_string(n.empresa) + ", '0-" +
             std::to_string(t) + "', 1, DATE '2026-04-" + (t < 10 ? "0" : "") + std::to_string(t) + "', " + N(total / n.titulos) + ")");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (" + tid + ", " + tid + ", " +
             id + ", " + id + ")");
    }
    // The tax base is the product sum before discounts and without freight, so it differs from the
    // note's total: 3000 of products give a base of 3000 and a tax of 360, though the total is
    // 2900.
    Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES (" + id + ", 1, 1, 5101, " +
         N(produtos) + ", 12, " + N(produtos * 0.12) + ", 'BASE INTEGRAL DO ICMS DA OPERACAO')");
}

// Deletes in exactly the reverse of Cria's insert order, dependents before the rows they point to.
// A table added to Cria needs its place here too, or its rows outlive the note and their keys
// clash when the same id is created again.
void SaidaNotas::Limpa() {
    for (const char* t : {"KORVA_FIS.TRIBUTACAO_SAIDA", "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", "KORVA_FIN.TITULO_RECEBER",
                          "KORVA_MAT.NOTA_SAIDA_DESCONTO", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "KORVA_VEN.ITEM_PEDIDO",
                          "KORVA_MAT.NOTA_SAIDA", "KORVA_VEN.PEDIDO"})
        Exec(std::string("DELETE FROM ") + t);
}

// Takes effect at the next Imprime, which copies this setting from the table to the screen. There
// is no WHERE because SetUp inserts a single configuration row.
void SaidaNotas::ControlaFormulario(double valor) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = " + N(valor));
}

// Stores the export name of the layout to print with; it should be one of those RegistraLayouts
// binds. It stays in force for later prints in the same test, and Limpa doesn't reset it.
void SaidaNotas::Layout(const std::string& exportacao) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_NOTA_SAIDA = " + Q(exportacao));
}

// Selects the given notes on the screen and presses its print button, answering each dialog that
// may open. With previa the result is expected in Jobs, otherwise in the port file. True means
// only that the click ended without an abort, not that something was printed.
bool SaidaNotas::Imprime(const std::vector<int>& notas, bool previa, double primeiro) {
    TF_Nota_Faturada& t = *tela_;
    // Both outputs are emptied first, so whatever a test reads afterwards comes from this run and
    // not from an earlier one.
    Jobs.clear();
    std::remove(arquivoPorta_.c_str());
    // These screen fields are set by hand on every call, so a value left by an earlier print can't
    // carry over. Ramo is the fixture's own setting, which SaidaLista changes to AGRI.
    t.ramo_atividade = Ramo;
    t.utiliza_nfe = 0;
    t.tipo_ambiente = 0;
    t.controla_formulario = Scalar("SELECT CONTROLA_FORMULARIO FROM KORVA.CONFIG_KORVA").AsFloat();
    // Loads romaneio 900, the one Cria puts every note in. It has to run after the notes are
    // created and before the Locate calls, which search the loaded rows.
    t.Ativa_Query(900);
    t.DBGrid1->SelectedRows.Clear();
    for (int n : notas) {
        // An id that isn't in the loaded set is skipped silently, so a mistyped note shows up as
        // missing output rather than as an error here.
        if (!t.Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(double(n)))) continue;
        t.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
    }
    // Selecting rows moved the cursor to the last note; this returns it to the first, so the
    // current row is the same however many notes are selected.
    if (!notas.empty()) t.Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(double(notas.front())));
    // The layouts without a set-up print as the screen's components stand.
    for (rdprint::TRDprint* rd : {t.RDprint, t.RDprint1, t.RDprint2, t.RDprint3, t.RDprint4}) {
        // The port is a file path, so direct printing writes to disk where Impresso can read it.
        // All five print components are set, as the layout chosen decides which one is used.
        rd->PortaComunicacao = arquivoPorta_;
        rd->OpcoesPreview.Preview = previa;
    }
    // Layouts that do open the set-up get the same preview choice through its check box.
    // CancelaSetup lets a test play the user who backs out at this point.
    erp.Ui().OnModal<rdprint::TRDprintSetup>("TRDprintSetup", [previa, this](rdprint::TRDprintSetup& d) {
        d.ckPreview->SetChecked(previa);
        d.SetModalResult(CancelaSetup ? vcl::mrCancel : vcl::mrOk);
    });
    // Types the first number into the numbering dialog and confirms through its real button, so
    // the dialog's own click handler runs too. If the dialog never opens, primeiro has no effect.
    erp.Ui().OnModal<TF_Numero_Nota>("TF_Numero_Nota", [&](TF_Numero_Nota& d) {
        d.CurrencyEdit1->SetValue(primeiro);
        erp.Ui().Click(d.B_OK);
    });
    erp.Ui().AnswerTo("Confirma a Impressão da Nota de número", vcl::mrYes);
    // EAbort is the silent exception that ends an operation without an error message, so it is
    // turned into a plain false. Any other exception passes through and fails the test.
    try {
        t.b_imprime_notaClick(nullptr);
    } catch (const rtl::EAbort&) {
        return false;
    }
    return true;
}

// The base set-up must come first, since the UPDATE changes a row that it inserts. Ramo is only
// stored here and reaches the screen at the next Imprime.
void SaidaLista::SetUp() {
    SaidaNotas::SetUp();
    Ramo = "AGRI";
    // The ICMS group's observation row only where a test wants it.
    Exec("UPDATE KORVA_VEN.GRUPO_ICMS SET OBSERVACAO = NULL");
}

// Adds romaneio lines to a note made by Cria, alternating in type from GE: three lines give GE,
// EX, GE. Keys allow ten lines per note before they run into those of the next id.
void SaidaLista::CriaNota(const Nota& n, int LinhasRomaneio) {
    Cria(n);
    for (int i = 1; i <= LinhasRomaneio; ++i)
        Exec("INSERT INTO KORVA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PEDIDO, TIPO_ITEM) VALUES (" + std::to_string(n.id * 10 + i) + ", 900, " + std::to_string(n.id) +
             ", " + std::to_string(n.id) + ", " + (i % 2 ? "'GE'" : "'EX'") + ")");
}

// Romaneio lines point at notes and orders, so they go before Limpa removes those. Limpa alone
// would leave them behind.
void SaidaLista::LimpaTudo() {
    Exec("DELETE FROM KORVA_VEN.ITEM_ROMANEIO");
    Limpa();
}

// Runs one boleto routine without the invoice screen's button. The notes and titles must already
// exist, and the preview hook from SetUp still collects the jobs. Unlike the note print, previa is
// passed on only through the set-up dialog.
void Boletos::Imprime(const std::string& exportacao, double primeiro, bool previa) {
    Jobs.clear();
    std::remove(ArquivoPorta().c_str());
    // Held in a member, so the query outlives this call; the next call replaces it. It is handed
    // over with its SQL and parameter set but not opened.
    q_ = std::make_unique<db::TQuery>(nullptr);
    q_->SetDatabaseName("Data_Base");
    // The joins are inner ones, so a title appears only if it is linked to a note whose client
    // exists. Discount, interest, minimum value and representative are constants in the SELECT,
    // the same for every title, which lets tests expect fixed figures.
    for (const char* l :
         {"SELECT :primeiro NUMERO_PRIMEIRO_BOLETO, T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO,",
          "       T.DATA_VENCIMENTO, T.VALOR, 10 VALOR_DESCONTO, T.DATA_VENCIMENTO DATA_DESCONTO, 1.5 MORA_DIARIA,",
          "       0.01 MORA, '45997418000153' CNPJ, 1500 VALOR_MINIMO_BOLETO, 3.5 TAXA_ADICIONAL,",
          "       'COBRAR JUROS' OBSERVACAO_ESPECIE, C.RAZAO_SOCIAL, C.CGC CNPJ_CLIENTE,",
          "       C.RAZAO_SOCIAL || ' - ' || C.CGC NOME_CGC_CLIENTE, C.ENDERECO, C.BAIRRO, C.CEP, C.CIDADE, C.UF,",
          "       C.CODIGO_CLIENTE, 30 CODIGO_REPRESENTANTE, C.CODIGO_CLIENTE || '/30' CODIGO_CLIENTE_REPRESENTANTE",
          "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_MAT.NOTA_SAIDA N,",
          "       KORVA_FIN.CLIENTE C",
          " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
          "   AND N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
          " ORDER BY T.NUMERO_TITULO"})
        q_->SQL().Add(l);
    q_->ParamByName("primeiro").SetAsFloat(primeiro);
    erp.Ui().OnModal<rdprint::TRDprintSetup>("TRDprintSetup", [previa](rdprint::TRDprintSetup& d) {
        d.ckPreview->SetChecked(previa);
        d.SetModalResult(vcl::mrOk);
    });
    using TRotina = void (*)(db::TQuery**, rdprint::TRDprint**);
    // The routine takes pointers to pointers, so the query and printer need local variables whose
    // addresses can be passed. TRotina must keep the same signature as the routines it is used to
    // call.
    db::TQuery* q = q_.get();
    rdprint::TRDprint* rd = Tela().RDprint;
    rd->PortaComunicacao = ArquivoPorta();
    U_Impressao::LocalizaRotina<TRotina>(exportacao)(&q, &rd);
}

// Gives the bank number and status of every title in the table, not just of one note, as they
// stand after a print. Sorting is by text, so 0-10 comes before 0-2; the positions match the title
// numbers only up to nine titles.
std::vector<std::string> Boletos::Numeros() {
    std::vector<std::string> v;
    for (const auto& r : Rows("SELECT NUMERO_TITULO_BANCO || '/' || SITUACAO FROM KORVA_FIN.TITULO_RECEBER "
                              "ORDER BY NUMERO_TITULO"))
        v.push_back(r[0].AsString());
    return v;
}

// Returns the raw content of the port file, including whatever control codes the printer component
// wrote, so it suits checks on direct printing rather than on layout positions.
std::string SaidaNotas::Impresso() const { return devolucoes_test::LeArquivo(arquivoPorta_); }

std::string SaidaNotas::Linha(size_t job, int l) const { return LinhaPagina(job, 1, l); }

// Jobs count from 0, but pages and lines from 1. A job that doesn't exist throws, while a line
// past the end of the page gives an empty string, the same as a blank line.
std::string SaidaNotas::LinhaPagina(size_t job, size_t pagina, int l) const {
    std::istringstream in(Jobs.at(job).Texto(pagina - 1, true));
    std::string s;
    for (int i = 1; std::getline(in, s); ++i)
        if (i == l) return s;
    return "";
}

namespace {
// The last text written at exactly (linha, coluna) of a page, or null.
template <class Textos>
auto Procura(const Textos& textos, int linha, int coluna) -> decltype(&*textos.rbegin()) {
    // Searches from the end because a later text printed on the same spot covers an earlier one.
    // The match is exact on the starting column: a text begun at column 10 isn't found at 11. The
    // pointer returned leads into the page's own list and holds only while Jobs is unchanged.
    for (auto it = textos.rbegin(); it != textos.rend(); ++it)
        if (it->Linha == linha && it->Coluna == coluna) return &*it;
    return nullptr;
}
}  // namespace

// Reads one placed text instead of a whole rendered line, with the page counted from 1. An empty
// result means nothing starts at that position, or that an empty text was written there; a missing
// page throws.
std::string SaidaNotas::EmPagina(size_t job, size_t pagina, int linha, int coluna) const {
    const auto* t = Procura(Jobs.at(job).Paginas.at(pagina - 1).Textos, linha, coluna);
    return t ? t->Texto : std::string();
}

// Always looks at the first page. The font is written to estilo only when a text is found, so on a
// miss the caller's variable keeps its former value.
std::string SaidaNotas::Em(size_t job, int linha, int coluna, rdprint::TFonte* estilo) const {
    const auto* t = Procura(Jobs.at(job).Paginas.at(0).Textos, linha, coluna);
    if (t && estilo) *estilo = t->Fonte;
    return t ? t->Texto : std::string();
}

// Reads the database afresh, so it shows what a print changed. The argument is the id given to
// Cria, not the printed number.
std::string SaidaNotas::Situacao(int nota) {
    return Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota))
        .AsString();
}

// Turns a note's id into its current printed number, which lets a test see whether printing
// renumbered it.
double SaidaNotas::NumeroNota(int nota) {
    return Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota))
        .AsFloat();
}

// Lists only the titles linked to this note, and is empty when it has none. The order is by text,
// as in Numeros.
std::vector<std::string> SaidaNotas::Titulos(int nota) {
    std::vector<std::string> v;
    for (const auto& r : Rows("SELECT T.NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER T, "
                              "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = "
                              "T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota) +
                              " ORDER BY T.NUMERO_TITULO"))
        v.push_back(r[0].AsString());
    return v;
}

}  // namespace saida_test
