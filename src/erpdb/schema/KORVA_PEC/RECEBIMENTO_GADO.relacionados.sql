-- The reception's date and the freight paid for it.
ALTER TABLE KORVA_PEC.RECEBIMENTO_GADO ADD (
  DATA_EMISSAO  DATE,
  VALOR_FRETE   NUMBER(15,2)
);
