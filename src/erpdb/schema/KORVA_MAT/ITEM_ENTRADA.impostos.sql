-- What the inbound note's taxes, totals and import checks read and write
-- of an item: the import declaration's type, registration date, IOF and
-- import-tax base and value, the FCP ST and single-phase fuel amounts, the
-- ISS, whether its taxes were changed or its values unlocked by hand, the
-- retained-ST format, rate and reduction, the PIS and COFINS rates typed
-- in percent and the ICMS shown on the supplier's NF-e.
ALTER TABLE KORVA_MAT.ITEM_ENTRADA ADD (
  TIPO_DI                     NUMBER(1),
  DATA_REGISTRO_DI            DATE,
  IOF                         NUMBER(15,2),
  BASE_CALCULO_IMPORTACAO     NUMBER(15,2),
  VALOR_IMPOSTO_IMPORTACAO    NUMBER(15,2),
  VALOR_FCP_ST                NUMBER(15,2),
  VALOR_FCP_ST_RET            NUMBER(15,2),
  QBCMONORETEN                NUMBER(15,4),
  VICMSMONORETEN              NUMBER(15,2),
  BASE_CALCULO_ISS            NUMBER(15,2),
  ALIQUOTA_ISS                NUMBER(7,4),
  VALOR_ISS                   NUMBER(15,2),
  TRIBUTACAO_ALTERADA_MANUAL  NUMBER(1),
  LIBERADO_VALOR_ICMS_NFE     NUMBER(1),
  LIBERADO_VALOR_IPI_NFE      NUMBER(1),
  LIBERADO_VALOR_PIS_NFE      NUMBER(1),
  LIBERADO_VALOR_COFINS_NFE   NUMBER(1),
  LIBERADO_VALOR_ISS          NUMBER(1),
  FORMATO_ICMS_ST_RETIDO      NUMBER,
  ALIQUOTA_ICMS_ST_RETIDO     NUMBER(7,4),
  ALIQUOTA_RED_ICMS_ST_RETIDO NUMBER(7,4),
  ALIQUOTA_PERCENTUAL_PIS     NUMBER(9,4),
  ALIQUOTA_PERCENTUAL_COFINS  NUMBER(9,4),
  VALOR_ICMS_DESTACADO_NFE    NUMBER(15,2),
  CREDITA_DIFERENCIAL_ALIQUOTA NUMBER(1),
  ALIQUOTA_ESTADO_ORIGEM      NUMBER(7,4),
  IPI                         NUMBER(7,4),
  ALIQUOTA_ICMS_NFE           NUMBER(7,4)
);
