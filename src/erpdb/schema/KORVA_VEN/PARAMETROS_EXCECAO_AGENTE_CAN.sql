-- Days before the automatic cancellation of a sales agent's pending orders,
-- overriding the company's.
CREATE TABLE KORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN (
  CODIGO_EMPRESA        NUMBER NOT NULL,
  CODIGO_REPRESENTANTE  NUMBER NOT NULL,
  DIAS_CANCELAMENTO     NUMBER
);
