-- The interstate difference (DIFAL) of a CT-e to a final consumer: the
-- destination state's rate as typed (text), the base, the rates, the
-- sharing and the values of the destination and start states and the FCP.
ALTER TABLE KORVA_FIS.CTE ADD (
  DIFA_ALIQUOTA_UF_DESTINO     VARCHAR2(10),
  DIFA_BASE_UF_FIM             NUMBER(15,2),
  DIFA_ALIQUOTA_INTERESTADUAL  NUMBER(7,2),
  DIFA_PERCENTUAL_PARTILHA     NUMBER(7,2),
  DIFA_VALOR_UF_FIM            NUMBER(15,2),
  DIFA_VALOR_UF_INICIO         NUMBER(15,2),
  DIFA_PERCENTUAL_FCP          NUMBER(7,2),
  DIFA_VALOR_FCP               NUMBER(15,2)
);
