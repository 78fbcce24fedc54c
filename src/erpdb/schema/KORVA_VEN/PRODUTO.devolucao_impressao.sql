-- The product's description on invoices, fiscal classification and packing.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  DESCRICAO_FATURAMENTO  VARCHAR2(200),
  CLASSIFICACAO_FISCAL   VARCHAR2(20),
  EMBALAGEM              VARCHAR2(60)
);
