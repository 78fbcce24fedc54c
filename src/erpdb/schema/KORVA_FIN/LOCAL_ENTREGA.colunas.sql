-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIN.LOCAL_ENTREGA ADD (
  ID_CIDADE_RAVEX  VARCHAR2(40),
  ID_UF_RAVEX      VARCHAR2(40)
);
