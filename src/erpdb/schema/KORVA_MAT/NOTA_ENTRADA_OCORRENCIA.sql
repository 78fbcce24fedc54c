-- A note's divergences sent to the purchase-divergence console, with the
-- console occurrence that treats them; SITUACAO P pending, A awaiting
-- approval, R resolved.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_OCORRENCIA (
  ID_NOTA_ENTRADA_OCORRENCIA  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA     NUMBER NOT NULL,
  ID_OCORRENCIA_COMPRAS       NUMBER,
  SITUACAO                    VARCHAR2(1)
);
