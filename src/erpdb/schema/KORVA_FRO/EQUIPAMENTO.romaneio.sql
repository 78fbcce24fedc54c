-- The vehicle's plates, state, condition (P own, else third party) and activity.
ALTER TABLE KORVA_FRO.EQUIPAMENTO ADD (
  NUMERO_PLACA          VARCHAR2(10),
  PLACA_CARRETA         VARCHAR2(10),
  UF_PLACA              VARCHAR2(2),
  CONDICAO_EQUIPAMENTO  VARCHAR2(1),
  ATIVO_INATIVO         VARCHAR2(1)
);
