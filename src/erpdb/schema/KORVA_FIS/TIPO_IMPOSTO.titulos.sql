-- Whether a withheld tax gets a payable title of its own, and whether it
-- still lowers what the supplier's titles carry.
ALTER TABLE KORVA_FIS.TIPO_IMPOSTO ADD (
  GERA_TITULO_PAGAR           NUMBER(1),
  CONSIDERA_VALOR_FINANCEIRO  NUMBER(1)
);
