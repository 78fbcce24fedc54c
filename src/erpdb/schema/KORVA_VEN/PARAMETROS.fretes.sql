-- The company's freight-bill parameters: the freight invoice's species and
-- series, whether the ICMS is added to the total, per-company numbering,
-- the CT-e switch, environment and series, and whether freight paid by an
-- outside party produces a receivable title.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  ICMS_PAGO_TOMADOR             NUMBER(1),
  ESPECIE_NOTA_FRETE            VARCHAR2(10),
  SERIE_NOTA_FRETE              VARCHAR2(3),
  CONTROLA_CTRC_EMPRESA         NUMBER(1),
  UTILIZA_CTE                   NUMBER(1),
  IDENTIFICACAO_AMBIENTE_CTE    NUMBER(1),
  SERIE_CTE                     VARCHAR2(3),
  GERAR_RECEBER_FRETE_TERCEIRO  NUMBER(1)
);
