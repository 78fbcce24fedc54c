-- The card terminal's operations on a coupon's receipt (TEF_TIPO "CRT" a
-- sale, "CNC" its cancellation).
CREATE TABLE KORVA_PDV.TEF_OPERACAO (
  ID_TEF_OPERACAO       NUMBER NOT NULL PRIMARY KEY,
  ID_CUPOM_RECEBIMENTO  NUMBER,
  TEF_TIPO              VARCHAR2(3)
);
