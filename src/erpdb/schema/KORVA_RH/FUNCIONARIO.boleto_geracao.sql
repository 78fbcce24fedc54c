-- "V": documents are always shown on screen instead of printed.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  MODO_EMISSAO_DOCUMENTO_EDOC  VARCHAR2(1)
);
