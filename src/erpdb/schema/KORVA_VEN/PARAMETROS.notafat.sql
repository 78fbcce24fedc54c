-- How the company's invoices print, the carrier new notes get, the NF-e
-- emitter kind and whether a value divergence stops the print.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  IMPRIME_FRETE_NOTA           NUMBER(1),
  PERCENTUAL_BASE              NUMBER(7,4),
  IMPRIME_TIPO_NOTA            NUMBER(1),
  IMPRIME_IPI_NOTA             NUMBER(1),
  DESCONTO_FRETE_ITEM          NUMBER(1),
  CFOP_FRETE_DE                NUMBER,
  CFOP_FRETE_FE                NUMBER,
  FORNECEDOR_FRETE             NUMBER,
  TRAVAR_FAT_VALOR_DIVERGENTE  NUMBER(1) DEFAULT 0,
  SEQUENCIAL_TRANSPORTADORA    NUMBER,
  TIPO_EMISSOR                 NUMBER(1) DEFAULT 0
);
