-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA.USUARIO_PREFERENCIAS ADD (
  ID_ENTIDADE              NUMBER,
  ID_USUARIO_PREFERENCIAS  NUMBER
);
