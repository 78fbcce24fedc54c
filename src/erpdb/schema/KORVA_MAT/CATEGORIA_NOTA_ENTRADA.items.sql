-- What the inbound item screen reads of the invoice's entry category: the
-- asset control and its operation (A, T or R) and the special ICMS regime.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  CONTROLE_PATRIMONIAL            NUMBER(1),
  OPERACAO_CONTROLE_PATRIMONIAL   VARCHAR2(20),
  POSSUI_REGIME_ESPECIAL          NUMBER(1)
);
