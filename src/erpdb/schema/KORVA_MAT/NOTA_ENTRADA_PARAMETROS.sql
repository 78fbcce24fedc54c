-- A company's inbound-invoice parameters: the document-number mask of
-- country 5860, several purchase orders per invoice, the purchase-divergence
-- console.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_PARAMETROS (
  CODIGO_EMPRESA                NUMBER NOT NULL PRIMARY KEY,
  MASCARA_NUMERO_DOCUMENTO      VARCHAR2(30),
  PERMITE_VARIAS_ORDENS_COMPRA  NUMBER(1),
  UTILIZA_CONSOLE_DIVERGENCIA   NUMBER(1)
);
