-- The manifest as its tax text reads it: every column, the situation under
-- the name the screens use and the check digit of its access key.
CREATE OR REPLACE VIEW KORVA_FIS.V_MDFE AS
  SELECT M.*, M.SITUACAO SITUACAO_MDFE, SUBSTR(M.CHAVE_ACESSO, 44, 1) CHAVE_ACESSO_DIGITO FROM KORVA_FIS.MDFE M;
