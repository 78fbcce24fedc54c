-- The IPI situation an entry CFOP imposes on the items mapped to it.
ALTER TABLE KORVA_MAT.NATUREZA_OPERACAO ADD (
  CST_PADRAO_IPI  VARCHAR2(3)
);
