#include "finance/slipservice/U_DeDadosParaJSON.h"

#include <nlohmann/json.hpp>

#include "db/DataSet.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "finance/slipservice/U_ServicosPlugBoleto.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace U_DeDadosParaJSON {

TMapaCampos* MapaCamposBoleto = nullptr;
TMapaCampos* MapaCamposImpressao = nullptr;
TMapaCampos* MapaCamposCedente = nullptr;
TMapaCampos* MapaCamposConta = nullptr;
TMapaCampos* MapaCamposConvenio = nullptr;

namespace {

using nlohmann::ordered_json;

struct TEntrada {
    const char* Coluna;
    const char* Propriedade;
    TJSONTipoCampo Tipo;
};

TMapaCampos* Monta(std::initializer_list<TEntrada> entradas) {
    auto* mapa = new TMapaCampos;
    for (const TEntrada& e : entradas)
        mapa->emplace_back(e.Coluna, std::make_unique<TDeDadosParaJSON>(e.Coluna, e.Propriedade, e.Tipo));
    return mapa;
}

// Built when the module is loaded, freed entry by entry when it is unloaded.
struct TMapas {
    TMapas() {
        MapaCamposBoleto = Monta({
            {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
            {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
            {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
            {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
            {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
            {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
            {"SacadoEmail", "SacadoEmail", tpString},
            {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
            {"BAIRRO", "SacadoEnderecoBairro", tpString},
            {"CEP", "SacadoEnderecoCep", tpString},
            {"CIDADE", "SacadoEnderecoCidade", tpString},
            {"SacadoEnderecoComplemento", "SacadoEnderecoComplemento", tpString},
            {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
            {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
            {"UF", "SacadoEnderecoUf", tpString},
            {"NOME_CLIENTE", "SacadoNome", tpString},
            {"SacadoTelefone", "SacadoTelefone", tpString},
            {"SacadoCelular", "SacadoCelular", tpString},
            {"DATA_EMISSAO", "TituloDataEmissao", tpString},
            {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
            {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
            {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
            {"VALOR", "TituloValor", tpMoney},
            {"ACEITE_COBRANCA", "TituloAceite", tpString},
            {"TituloDocEspecie", "TituloDocEspecie", tpString},
            {"", "TituloCodDesconto", tpString},
            {"DATA_DESCONTO", "TituloDataDesconto", tpString},
            {"DESCONTO", "TituloValorDescontoTaxa", tpString},
            {"", "TituloCodDesconto2", tpString},
            {"", "TituloDataDesconto2", tpString},
            {"", "TituloValorDescontoTaxa2", tpString},
            // The title's daily interest as the callers' queries give it.
            {"TituloCodigoJuros", "TituloCodigoJuros", tpString},
            {"TituloDataJuros", "TituloDataJuros", tpString},
            {"TituloValorJuros", "TituloValorJuros", tpString},
            {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
            {"TituloDataMulta", "TituloDataMulta", tpString},
            // The title's own fine, which its code and date go by; the slip
            // text's MULTA is the collection kind's percentage.
            {"TituloValorMultaTaxa", "TituloValorMultaTaxa", tpString},
            {"CODIGO_PROTESTO", "titulocodprotesto", tpString},
            {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
            {"", "TituloCodBaixaDevolucao", tpString},
            {"", "TituloPrazoBaixa", tpString},
            {"", "TituloSacadorAvalista", tpString},
            {"", "TituloSacadorAvalistaEndereco", tpString},
            {"", "TituloSacadorAvalistaCidade", tpString},
            {"", "TituloSacadorAvalistaCEP", tpString},
            {"", "TituloSacadorAvalistaUF", tpString},
            {"", "TituloInscricaoSacadorAvalista", tpString},
            {"", "TituloEmissaoBoleto", tpString},
            {"", "TituloCategoria", tpString},
            {"", "TituloPostagemBoleto", tpString},
            {"", "TituloCodEmissaoBloqueto", tpString},
            {"", "TituloOutrosAcrescimos", tpString},
            {"", "TituloInformacoesAdicionais", tpString},
            {"", "TituloInstrucoes", tpString},
            {"", "TituloParcela", tpString},
            {"", "TituloVariacaoCarteira", tpString},
            {"", "TituloCodigoReferencia", tpString},
            {"", "TituloTipoCobranca", tpString},
            {"hibrido", "hibrido", tpBoolean},
        });
        MapaCamposImpressao = Monta({{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}});
        MapaCamposCedente = Monta({
            {"", "CedenteRazaoSocial", tpString},      {"", "CedenteNomeFantasia", tpString},
            {"", "CedenteCPFCNPJ", tpString},          {"", "CedenteEnderecoLogradouro", tpString},
            {"", "CedenteEnderecoNumero", tpString},   {"", "CedenteEnderecoComplemento", tpString},
            {"", "CedenteEnderecoBairro", tpString},   {"", "CedenteEnderecoCEP", tpString},
            {"", "CedenteEnderecoCidadeIBGE", tpString}, {"", "CedenteTelefone", tpString},
            {"", "CedenteEmail", tpString},
        });
        MapaCamposConta = Monta({
            {"", "ContaCodigoBanco", tpString},      {"", "ContaAgencia", tpString},
            {"", "ContaAgenciaDV", tpString},        {"", "ContaNumero", tpString},
            {"", "ContaNumeroDV", tpString},         {"", "ContaTipo", tpString},
            {"", "ContaCodigoBeneficiario", tpString}, {"", "ContaCodigoEmpresa", tpString},
            {"", "ContaValidacaoAtiva", tpBoolean},  {"", "ContaImpressaoAtualizada", tpBoolean},
        });
        MapaCamposConvenio = Monta({
            {"", "ConvenioNumero", tpString},           {"", "ConvenioDescricao", tpString},
            {"", "ConvenioCarteira", tpString},         {"", "ConvenioEspecie", tpString},
            {"", "ConvenioPadraoCNAB", tpString},       {"", "ConvenioReiniciarDiariamente", tpBoolean},
            {"", "ConvenioNumeroRemessa", tpString},    {"", "ConvenioUtilizaVan", tpBoolean},
            {"", "Conta", tpInteger},                   {"", "ConvenioDensidaDeRemessa", tpInteger},
            {"", "ConvenioApiId", tpString},            {"", "ConvenioApiKey", tpString},
            {"", "ConvenioApiSecret", tpString},        {"", "ConvenioEstacao", tpString},
            {"", "ConvenioNossoNumeroBanco", tpBoolean},
        });
    }
    ~TMapas() {
        for (TMapaCampos** m : {&MapaCamposBoleto, &MapaCamposImpressao, &MapaCamposCedente, &MapaCamposConta,
                                &MapaCamposConvenio}) {
            for (auto& [coluna, entrada] : **m) entrada.reset();
            delete *m;
            *m = nullptr;
        }
    }
};
const TMapas mapas;

bool Flutuante(const db::TField& f) { return f.DataType() == db::ftFloat || f.DataType() == db::ftCurrency; }
bool Inteiro(const db::TField& f) {
    return f.DataType() == db::ftSmallint || f.DataType() == db::ftInteger || f.DataType() == db::ftLargeint;
}
bool Texto(const db::TField& f) { return f.DataType() == db::ftString || f.DataType() == db::ftMemo; }

bool Booleano(const db::TField& f) {
    if (!Texto(f)) return f.AsBoolean();
    const std::string t = f.AsString();
    return !t.empty() && (t[0] == 'T' || t[0] == 't' || t[0] == 'Y' || t[0] == 'y');
}

ordered_json Data(const db::TField& f, const char* Formato) {
    if (rtl::Trim(f.DisplayText()).empty()) return nullptr;
    return rtl::FormatDateTime(Formato, f.AsDateTime());
}

// The two bodies convert their values alike except where Impressao says.
void Propriedades(ordered_json& Objeto, const db::TDataSet& DataSet, const TMapaCampos& Mapa, bool Impressao) {
    for (const auto& [coluna, entrada] : Mapa) {
        const std::string& nome = entrada->NomeColunaAPI();
        const db::TField* f = coluna.empty() ? nullptr : DataSet.FindField(coluna);
        const TJSONTipoCampo tipo = entrada->TipoDoCampoJSON();
        if (!f) {
            switch (tipo) {
                case tpString: Objeto[nome] = ""; break;
                case tpBoolean: Objeto[nome] = false; break;
                case tpDate:
                case tpDateTime: Objeto[nome] = nullptr; break;
                case tpMoney:
                    if (!Impressao) Objeto[nome] = 0;
                    break;
                default: Objeto[nome] = 0; break;
            }
            continue;
        }
        switch (tipo) {
            case tpString:
                Objeto[nome] = Impressao ? f->DisplayText() : rtl::StringReplace(f->DisplayText(), "Á", "A", rtl::rfReplaceAll);
                break;
            case tpNumeric:
                if (Flutuante(*f))
                    Impressao ? void(Objeto[nome] = f->AsFloat()) : void(Objeto[nome] = f->DisplayText());
                else if (Inteiro(*f))
                    Objeto[nome] = f->AsInteger();
                break;
            case tpInteger: Objeto[nome] = f->AsInteger(); break;
            case tpBoolean: Objeto[nome] = Booleano(*f); break;
            case tpDate: Objeto[nome] = Data(*f, "dd-mm-yyyy"); break;
            case tpDateTime:
                Objeto[nome] = Data(*f, Impressao ? "dd-mm-yyyy\"T\"hh:nn:ss:zzz" : "dd-mm-yyyy\"T\"hh:nn:ss.zzz");
                break;
            case tpMoney:
                // A whole amount reads as an integer column here: still an amount.
                if (!Impressao && Flutuante(*f))
                    Objeto[nome] = rtl::FormatFloat("#,##0.00", rtl::StrToFloat(f->DisplayText()));
                else if (!Impressao && Inteiro(*f))
                    Objeto[nome] = rtl::FormatFloat("#,##0.00", double(f->AsInteger()));
                break;
        }
    }
}

// The platform writer's form: characters outside ASCII as "\u" escapes.
std::string Escreve(const ordered_json& j) { return j.dump(-1, ' ', true); }

}  // namespace

void ReabrirObservacao(db::TQuery& Observacao, const db::TDataSet& Parametros) {
    Observacao.Close();
    db::TParams& p = Observacao.Params();
    for (int i = 0; i < p.Count(); ++i)
        if (const db::TField* f = Parametros.FindField(p[i].Name)) p[i].SetAsVariant(f->AsVariant());
    Observacao.Open();
}

std::string MontarJSONBoletos(db::TDataSet* Parametros, const TMapaCampos& Mapa, db::TQuery* Observacao) {
    if (!Parametros) return {};
    ordered_json boletos = ordered_json::array();
    for (Parametros->First(); !Parametros->Eof(); Parametros->Next()) {
        ordered_json boleto = ordered_json::object();
        Propriedades(boleto, *Parametros, Mapa, false);
        std::string observacao;
        if (Observacao) {
            ReabrirObservacao(*Observacao, *Parametros);
            observacao = Observacao->FieldByName("OBSERVACAO_BOLETO").AsString();
        }
        // The service's slips always take the standard wording, at the title's own value.
        observacao = U_EdocImpressaoBoleto::SubstituiTagsObservacao(observacao, *Parametros, 1, 0);
        std::string mensagens[8];
        U_EdocImpressaoBoleto::LinhasObservacao(observacao, rtl::TStringList(), mensagens);
        for (int i = 0; i < 8; ++i)
            if (!mensagens[i].empty())
                boleto["TituloMensagem0" + std::to_string(i + 1)] = TFMXUtils::RemoveAcento(mensagens[i]);
        boletos.push_back(std::move(boleto));
    }
    return Escreve(boletos);
}

std::string MontarJSONImpressao(db::TDataSet* DataSet, const TMapaCampos& Mapa, const rtl::TStringList& Ids) {
    if (!DataSet) return {};
    ordered_json pedido = ordered_json::object();
    Propriedades(pedido, *DataSet, Mapa, true);
    std::string lista;
    for (int i = 0; i < Ids.Count(); ++i) lista += (i ? "," : "") + Ids[i];
    lista = rtl::StringReplace(lista, "\"", "", rtl::rfReplaceAll);
    // Each id as a string, or as a number when it reads as one.
    ordered_json boletos = ordered_json::array();
    size_t inicio = 0;
    while (!lista.empty() && inicio <= lista.size()) {
        const size_t virgula = lista.find(',', inicio);
        const std::string id = rtl::Trim(lista.substr(inicio, virgula == std::string::npos ? std::string::npos : virgula - inicio));
        ordered_json numero = ordered_json::parse(id, nullptr, false);
        boletos.push_back(numero.is_number() ? numero : ordered_json(id));
        if (virgula == std::string::npos) break;
        inicio = virgula + 1;
    }
    pedido["Boletos"] = boletos;
    return Escreve(pedido);
}

}  // namespace U_DeDadosParaJSON
