-- Whether a layout is in use and whether it is an expedition layout.
ALTER TABLE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC ADD (
  ATIVO      NUMBER(1),
  EXPEDICAO  NUMBER(1)
);
