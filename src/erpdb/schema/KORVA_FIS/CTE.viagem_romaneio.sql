-- Who created the CT-e, shown on the trip tab of a loading list.
ALTER TABLE KORVA_FIS.CTE ADD (
  USUARIO_CRIACAO  VARCHAR2(30)
);
