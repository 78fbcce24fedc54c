-- The title kind and commitment a collection kind gives its titles.
ALTER TABLE KORVA_FIN.ESPECIE_COBRANCA ADD (
  SEQUENCIAL_ESPECIE_TITULO  NUMBER,
  CODIGO_EMPENHO             NUMBER
);
