#pragma once
// The Brastel firm's invoice form: the notes of the screen's list in one job
// on the screen's fourth text printer after the printer set-up (66 x 80 at
// 12 cpi). A note not printed yet is numbered and recorded in a transaction
// before it prints (the number itself is printed nowhere); the property's
// name and address, four instalments at the index's value, the rows of the
// screen's item query with the product's observation below, continued
// pages by the rows' line estimate, the observation lines, the packaging
// declaration, and the printed state with the number on the order's lots'
// stock entries.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Brastel {

// The plant's fixed texts: its registration with the agriculture ministry
// and the return point of empty packagings with its telephone.
inline constexpr const char* RegistroMinisterio = "MAPA SP-00471-2 AGR";
inline constexpr const char* EnderecoEmbalagem =
    "CENTRAL DE RECEBIMENTO - ROD. ANEL VIARIO KM 7, DIST. INDUSTRIAL, RIBEIRAO PRETO/SP, FONE (16) 3600-1200";

void ImpressaoNotaSaidaBrastel(TF_Nota_Faturada** F);

}  // namespace U_Impressao_Nota_Saida_Brastel
