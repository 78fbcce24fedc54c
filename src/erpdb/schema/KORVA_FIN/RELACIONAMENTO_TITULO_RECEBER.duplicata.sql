-- The point-of-sale sale a title comes from.
ALTER TABLE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER ADD (
  ID_VENDA_PDV  NUMBER
);
