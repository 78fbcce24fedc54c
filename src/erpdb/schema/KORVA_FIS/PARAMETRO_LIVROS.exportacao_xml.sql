-- The folder below which the XML of the company's inbound invoices is
-- exported, one folder per tax number and month.
ALTER TABLE KORVA_FIS.PARAMETRO_LIVROS ADD (
  CAMINHO_BASE  VARCHAR2(500)
);
