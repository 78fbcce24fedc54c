-- What the inbound item screens read of the invoice's entry category: the
-- asset control and its operation (A, T or R), the special ICMS regime and
-- whether a new item credits the DIFAL.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  CONTROLE_PATRIMONIAL            NUMBER(1),
  OPERACAO_CONTROLE_PATRIMONIAL   VARCHAR2(20),
  POSSUI_REGIME_ESPECIAL          NUMBER(1)
);
