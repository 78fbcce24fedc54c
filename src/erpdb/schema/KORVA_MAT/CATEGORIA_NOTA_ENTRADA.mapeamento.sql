-- Options of an entry category the XML mapping screen applies: the freight
-- transport mode, commitment and cost object, interstate transport, and
-- whether a CT-e takes its account from the referenced document.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  ID_MODALIDADE_TRANSPORTE      NUMBER,
  EMPENHO_FRETE                 NUMBER,
  OBJETO_CUSTO_FRETE            NUMBER,
  PERMITIR_TRANSP_INTERESTADUAL NUMBER(1),
  OBTER_CONTA_DOC_REFERENCIADO  NUMBER(1)
);
