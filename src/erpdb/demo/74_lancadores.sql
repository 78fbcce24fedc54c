-- The workspace's launchers and the consult export, for the company
-- "(65) FRIGORIFICO DISTRIBUICAO LTDA" of the company box: list 74001 billed
-- and authorised without MDF-e (its carrier issues its own transport
-- document, so "&Gerar MDFe" on the MDFe tab makes one), list 74002 with an
-- authorised MDF-e ("Emitidos"), and their two authorised NF-e with the
-- stored XML the Consulta tab exports ("Autorizadas", then "XML" or
-- "Danfe", with the project's DANFE template).
INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, VERSAO_XML)
  SELECT 65, 'N', '4.00' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 65);
UPDATE KORVA_NFE.PARAMETROS SET ARQUIVO_RTM = 'templates/Danfe/retrato.rtm'
 WHERE CODIGO_EMPRESA = 65 AND ARQUIVO_RTM IS NULL;
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, GERAR_CONHECIMENTO_TRANSPORTE, GERA_MDFE_AUTOMATICO)
  VALUES (74001, 'KORVA LOG TRANSPORTES LTDA', 1, 0);
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, PLACA_VEICULO, UF_PLACA,
  NUMERO_LACRE, CODIGO_MODALIDADE_FRETE, SEQUENCIAL_TRANSPORTADORA, OBSERVACOES)
  VALUES (74001, 65, TRUNC(SYSDATE) + 20/24, TRUNC(SYSDATE), 'A', 'KRV7A01', 'SP', 'LCR-74001', 0, 74001,
  'FATURADO SEM MDFE');
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO,
  SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) VALUES (74001, 74001, 65, 101, TRUNC(SYSDATE), 'F', 74001, 1);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR)
  VALUES (74001, 74001, 1, 2520);
INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO,
  ORIGEM, ID_MODELO_DOCUMENTO_EFD, DATA_EMISSAO, DATA_SAIDA_ENTRADA, NOME_DEST, VALOR_TOTAL, CHAVE_ACESSO, ARQUIVO_NFE)
  VALUES (74001, 65, 74001, 1, 'A', 1, 1, 'F', 55, TRUNC(SYSDATE), TRUNC(SYSDATE), 'SUPERMERCADO BOA CARNE LTDA', 7500.00, '35240512345678000190550010000123451000123454',
'<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00">
  <NFe xmlns="http://www.portalfiscal.inf.br/nfe">
    <infNFe versao="4.00" Id="NFe35240512345678000190550010000123451000123454">
      <ide>
        <cUF>35</cUF>
        <cNF>00012345</cNF>
        <natOp>VENDA DE PRODUCAO DO ESTABELECIMENTO</natOp>
        <mod>55</mod>
        <serie>1</serie>
        <nNF>12345</nNF>
        <dhEmi>2024-05-10T08:15:00-03:00</dhEmi>
        <dhSaiEnt>2024-05-10T09:00:00-03:00</dhSaiEnt>
        <tpNF>1</tpNF>
        <idDest>2</idDest>
        <cMunFG>3550308</cMunFG>
        <tpImp>1</tpImp>
        <tpEmis>1</tpEmis>
        <cDV>4</cDV>
        <tpAmb>1</tpAmb>
        <finNFe>1</finNFe>
        <indFinal>0</indFinal>
        <indPres>9</indPres>
        <procEmi>0</procEmi>
        <verProc>KORVA 4.0</verProc>
        <NFref>
          <refNFe>35240412345678000190550010000120001000120003</refNFe>
        </NFref>
        <NFref>
          <refNFP>
            <cUF>35</cUF>
            <AAMM>2404</AAMM>
            <CPF>12345678909</CPF>
            <IE>123456789110</IE>
            <mod>04</mod>
            <serie>0</serie>
            <nNF>77</nNF>
          </refNFP>
        </NFref>
      </ide>
      <emit>
        <CNPJ>12345678000190</CNPJ>
        <xNome>FRIGORIFICO BOM CORTE LTDA</xNome>
        <xFant>BOM CORTE</xFant>
        <enderEmit>
          <xLgr>RODOVIA SP 330</xLgr>
          <nro>KM 120</nro>
          <xBairro>DISTRITO INDUSTRIAL</xBairro>
          <cMun>3550308</cMun>
          <xMun>SAO PAULO</xMun>
          <UF>SP</UF>
          <CEP>01001000</CEP>
          <cPais>1058</cPais>
          <xPais>BRASIL</xPais>
          <fone>1133334444</fone>
        </enderEmit>
        <IE>111222333444</IE>
        <CRT>3</CRT>
      </emit>
      <dest>
        <CNPJ>98765432000110</CNPJ>
        <xNome>SUPERMERCADO CENTRAL S.A.</xNome>
        <enderDest>
          <xLgr>AVENIDA BRASIL</xLgr>
          <nro>1500</nro>
          <xCpl>LOJA 2</xCpl>
          <xBairro>CENTRO</xBairro>
          <cMun>3106200</cMun>
          <xMun>BELO HORIZONTE</xMun>
          <UF>MG</UF>
          <CEP>30140000</CEP>
          <cPais>1058</cPais>
          <xPais>BRASIL</xPais>
        </enderDest>
        <indIEDest>1</indIEDest>
        <IE>0623079040081</IE>
        <email>fiscal@central.com.br</email>
      </dest>
      <entrega>
        <CNPJ>98765432000200</CNPJ>
        <xLgr>RUA DOS ARMAZENS</xLgr>
        <nro>40</nro>
        <xBairro>CINCAO</xBairro>
        <cMun>3118601</cMun>
        <xMun>CONTAGEM</xMun>
        <UF>MG</UF>
      </entrega>
      <autXML>
        <CNPJ>11111111000191</CNPJ>
      </autXML>
      <autXML>
        <CPF>22222222222</CPF>
      </autXML>
      <det nItem="1">
        <prod>
          <cProd>1001</cProd>
          <cEAN>7891234567895</cEAN>
          <xProd>CONTRA FILE BOVINO CONGELADO</xProd>
          <NCM>02023000</NCM>
          <NVE>AA0001</NVE>
          <NVE>AB0002</NVE>
          <CFOP>6101</CFOP>
          <uCom>KG</uCom>
          <qCom>1250.5000</qCom>
          <vUnCom>32.9000000000</vUnCom>
          <vProd>41141.45</vProd>
          <cEANTrib>7891234567895</cEANTrib>
          <uTrib>KG</uTrib>
          <qTrib>1250.5000</qTrib>
          <vUnTrib>32.9000000000</vUnTrib>
          <vFrete>150.00</vFrete>
          <indTot>1</indTot>
          <xPed>PC-4471</xPed>
          <nItemPed>1</nItemPed>
          <rastro>
            <nLote>L2405-01</nLote>
            <qLote>800.000</qLote>
            <dFab>2024-05-02</dFab>
            <dVal>2025-05-02</dVal>
          </rastro>
          <rastro>
            <nLote>L2405-02</nLote>
            <qLote>450.500</qLote>
            <dFab>2024-05-03</dFab>
            <dVal>2025-05-03</dVal>
          </rastro>
        </prod>
        <imposto>
          <vTotTrib>8230.12</vTotTrib>
          <ICMS>
            <ICMS00>
              <orig>0</orig>
              <CST>00</CST>
              <modBC>3</modBC>
              <vBC>41291.45</vBC>
              <pICMS>12.00</pICMS>
              <vICMS>4954.97</vICMS>
            </ICMS00>
          </ICMS>
          <IPI>
            <cEnq>999</cEnq>
            <IPITrib>
              <CST>50</CST>
              <vBC>41141.45</vBC>
              <pIPI>0.00</pIPI>
              <vIPI>0.00</vIPI>
            </IPITrib>
          </IPI>
          <PIS>
            <PISAliq>
              <CST>01</CST>
              <vBC>41141.45</vBC>
              <pPIS>1.65</pPIS>
              <vPIS>678.83</vPIS>
            </PISAliq>
          </PIS>
          <COFINS>
            <COFINSAliq>
              <CST>01</CST>
              <vBC>41141.45</vBC>
              <pCOFINS>7.60</pCOFINS>
              <vCOFINS>3126.75</vCOFINS>
            </COFINSAliq>
          </COFINS>
        </imposto>
        <infAdProd>SIF 1234</infAdProd>
      </det>
      <det nItem="2">
        <prod>
          <cProd>2002</cProd>
          <cEAN>SEM GTIN</cEAN>
          <xProd>LINGUICA TOSCANA RESFRIADA</xProd>
          <NCM>16010000</NCM>
          <CEST>1707600</CEST>
          <CFOP>6403</CFOP>
          <uCom>CX</uCom>
          <qCom>40.0000</qCom>
          <vUnCom>210.0000000000</vUnCom>
          <vProd>8400.00</vProd>
          <cEANTrib>SEM GTIN</cEANTrib>
          <uTrib>KG</uTrib>
          <qTrib>400.0000</qTrib>
          <vUnTrib>21.0000000000</vUnTrib>
          <indTot>1</indTot>
        </prod>
        <imposto>
          <ICMS>
            <ICMS10>
              <orig>0</orig>
              <CST>10</CST>
              <modBC>3</modBC>
              <vBC>8400.00</vBC>
              <pICMS>12.00</pICMS>
              <vICMS>1008.00</vICMS>
              <modBCST>4</modBCST>
              <pMVAST>35.00</pMVAST>
              <vBCST>11340.00</vBCST>
              <pICMSST>18.00</pICMSST>
              <vICMSST>1033.20</vICMSST>
            </ICMS10>
          </ICMS>
          <IPI>
            <cEnq>999</cEnq>
            <IPINT>
              <CST>53</CST>
            </IPINT>
          </IPI>
          <PIS>
            <PISNT>
              <CST>06</CST>
            </PISNT>
          </PIS>
          <COFINS>
            <COFINSNT>
              <CST>06</CST>
            </COFINSNT>
          </COFINS>
        </imposto>
      </det>
      <det nItem="3">
        <prod>
          <cProd>3003</cProd>
          <cEAN></cEAN>
          <xProd>SEBO BOVINO INDUSTRIAL</xProd>
          <NCM>15021011</NCM>
          <NVE></NVE>
          <CFOP>6101</CFOP>
          <uCom>KG</uCom>
          <qCom>3000.0000</qCom>
          <vUnCom>2.5000000000</vUnCom>
          <vProd>7500.00</vProd>
          <cEANTrib></cEANTrib>
          <uTrib>KG</uTrib>
          <qTrib>3000.0000</qTrib>
          <vUnTrib>2.5000000000</vUnTrib>
          <vDesc>100.00</vDesc>
          <indTot>1</indTot>
        </prod>
        <imposto>
          <ICMS>
            <ICMS20>
              <orig>0</orig>
              <CST>20</CST>
              <modBC>3</modBC>
              <pRedBC>33.33</pRedBC>
              <vBC>4933.58</vBC>
              <pICMS>12.00</pICMS>
              <vICMS>592.03</vICMS>
              <vICMSDeson>295.97</vICMSDeson>
              <motDesICMS>9</motDesICMS>
            </ICMS20>
          </ICMS>
          <PIS>
            <PISOutr>
              <CST>99</CST>
              <qBCProd>3000.0000</qBCProd>
              <vAliqProd>0.0100</vAliqProd>
              <vPIS>30.00</vPIS>
            </PISOutr>
          </PIS>
          <COFINS>
            <COFINSOutr>
              <CST>99</CST>
              <vBC>7400.00</vBC>
              <pCOFINS>3.00</pCOFINS>
              <vCOFINS>222.00</vCOFINS>
            </COFINSOutr>
          </COFINS>
        </imposto>
      </det>
      <total>
        <ICMSTot>
          <vBC>54625.03</vBC>
          <vICMS>6555.00</vICMS>
          <vICMSDeson>295.97</vICMSDeson>
          <vFCP>0.00</vFCP>
          <vBCST>11340.00</vBCST>
          <vST>1033.20</vST>
          <vFCPST>0.00</vFCPST>
          <vFCPSTRet>0.00</vFCPSTRet>
          <vProd>57041.45</vProd>
          <vFrete>150.00</vFrete>
          <vSeg>0.00</vSeg>
          <vDesc>100.00</vDesc>
          <vII>0.00</vII>
          <vIPI>0.00</vIPI>
          <vIPIDevol>0.00</vIPIDevol>
          <vPIS>708.83</vPIS>
          <vCOFINS>3348.75</vCOFINS>
          <vOutro>0.00</vOutro>
          <vNF>58124.65</vNF>
          <vTotTrib>8230.12</vTotTrib>
        </ICMSTot>
      </total>
      <transp>
        <modFrete>0</modFrete>
        <transporta>
          <CNPJ>33444555000166</CNPJ>
          <xNome>TRANSPORTES FRIO NORTE LTDA</xNome>
          <IE>555666777888</IE>
          <xEnder>RUA DO PORTO 9</xEnder>
          <xMun>CAMPINAS</xMun>
          <UF>SP</UF>
        </transporta>
        <veicTransp>
          <placa>ABC1D23</placa>
          <UF>SP</UF>
          <RNTC>012345678</RNTC>
        </veicTransp>
        <reboque>
          <placa>XYZ9K87</placa>
          <UF>SP</UF>
        </reboque>
        <vol>
          <qVol>120</qVol>
          <esp>CAIXA</esp>
          <marca>BOM CORTE</marca>
          <nVol>1-120</nVol>
          <pesoL>1250.500</pesoL>
          <pesoB>1310.000</pesoB>
          <lacres>
            <nLacre>LAC-0001</nLacre>
          </lacres>
          <lacres>
            <nLacre>LAC-0002</nLacre>
          </lacres>
        </vol>
        <vol>
          <qVol>40</qVol>
          <esp>CAIXA</esp>
          <pesoL>400.000</pesoL>
          <pesoB>432.000</pesoB>
          <lacres>
            <nLacre>LAC-0003</nLacre>
          </lacres>
        </vol>
      </transp>
      <cobr>
        <fat>
          <nFat>12345</nFat>
          <vOrig>58224.65</vOrig>
          <vDesc>100.00</vDesc>
          <vLiq>58124.65</vLiq>
        </fat>
        <dup>
          <nDup>001</nDup>
          <dVenc>2024-06-09</dVenc>
          <vDup>19374.89</vDup>
        </dup>
        <dup>
          <nDup>002</nDup>
          <dVenc>2024-07-09</dVenc>
          <vDup>19374.88</vDup>
        </dup>
        <dup>
          <nDup>003</nDup>
          <dVenc>2024-08-08</dVenc>
          <vDup>19374.88</vDup>
        </dup>
      </cobr>
      <pag>
        <detPag>
          <indPag>1</indPag>
          <tPag>15</tPag>
          <vPag>58024.65</vPag>
        </detPag>
        <detPag>
          <indPag>0</indPag>
          <tPag>03</tPag>
          <vPag>100.00</vPag>
          <card>
            <tpIntegra>2</tpIntegra>
            <CNPJ>01027058000191</CNPJ>
            <tBand>01</tBand>
            <cAut>A1B2C3</cAut>
          </card>
        </detPag>
      </pag>
      <infAdic>
        <infAdFisco>ICMS ST RECOLHIDO CONFORME PROTOCOLO</infAdFisco>
        <infCpl>PRODUTO INSPECIONADO - SIF 1234 - MANTER CONGELADO A -18 C</infCpl>
        <obsCont xCampo="PEDIDO">
          <xTexto>PC-4471</xTexto>
        </obsCont>
        <obsCont xCampo="ROMANEIO">
          <xTexto>RM-8812</xTexto>
        </obsCont>
        <procRef>
          <nProc>0001234-55.2023</nProc>
          <indProc>1</indProc>
        </procRef>
      </infAdic>
    </infNFe>
    <Signature xmlns="http://www.w3.org/2000/09/xmldsig#">
      <SignedInfo>
        <CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>
        <SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/>
        <Reference URI="#NFe35240512345678000190550010000123451000123454">
          <Transforms>
            <Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>
            <Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>
          </Transforms>
          <DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/>
          <DigestValue>n2mJ3Yx1ZpV0bWx5c3RhbmRpbmc=</DigestValue>
        </Reference>
      </SignedInfo>
      <SignatureValue>QmFzZTY0U2lnbmF0dXJlVmFsdWVGb3JUZXN0cw==</SignatureValue>
      <KeyInfo>
        <X509Data>
          <X509Certificate>MIIDdzCCAl+gAwIBAgIEbTestCertificate</X509Certificate>
        </X509Data>
      </KeyInfo>
    </Signature>
  </NFe>
  <protNFe versao="4.00">
    <infProt Id="ID135240000123456">
      <tpAmb>1</tpAmb>
      <verAplic>SP_NFE_PL009_V4</verAplic>
      <chNFe>35240512345678000190550010000123451000123454</chNFe>
      <dhRecbto>2024-05-10T08:16:42-03:00</dhRecbto>
      <nProt>135240000123456</nProt>
      <digVal>n2mJ3Yx1ZpV0bWx5c3RhbmRpbmc=</digVal>
      <cStat>100</cStat>
      <xMotivo>Autorizado o uso da NF-e</xMotivo>
    </infProt>
  </protNFe>
</nfeProc>');
-- The document is today's: its key carries the emission's year and month
-- (the emission form's key routine writes the check digit), and its XML
-- the key, the protocol of that year and its dates, counted from the
-- emission as the document has them (lots made 8 and 7 days before, valid
-- for a year; instalments at 30, 60 and 90 days).
UPDATE KORVA_NFE.NOTA_FISCAL
   SET CHAVE_ACESSO = KORVA_FIS.CHAVE_ACESSO_FORMA_EMISSAO('35' || TO_CHAR(DATA_EMISSAO, 'YYMM') || '12345678000190' ||
         '55001' || LPAD(12345, 9, '0') || '1' || '00012345' || '0', 1)
 WHERE ID_NOTA_FISCAL = 74001;
UPDATE KORVA_NFE.NOTA_FISCAL
   SET ARQUIVO_NFE =
         REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(ARQUIVO_NFE,
           '35240512345678000190550010000123451000123454', CHAVE_ACESSO),
           '<cDV>4</cDV>', '<cDV>' || SUBSTR(CHAVE_ACESSO, 44) || '</cDV>'),
           '135240000123456', '135' || TO_CHAR(DATA_EMISSAO, 'YY') || '0000123456'),
           '2024-05-10T', TO_CHAR(DATA_EMISSAO, 'YYYY-MM-DD') || 'T'),
           '<dFab>2024-05-02</dFab>', '<dFab>' || TO_CHAR(DATA_EMISSAO - 8, 'YYYY-MM-DD') || '</dFab>'),
           '<dVal>2025-05-02</dVal>', '<dVal>' || TO_CHAR(ADD_MONTHS(DATA_EMISSAO - 8, 12), 'YYYY-MM-DD') || '</dVal>'),
           '<dFab>2024-05-03</dFab>', '<dFab>' || TO_CHAR(DATA_EMISSAO - 7, 'YYYY-MM-DD') || '</dFab>'),
           '<dVal>2025-05-03</dVal>', '<dVal>' || TO_CHAR(ADD_MONTHS(DATA_EMISSAO - 7, 12), 'YYYY-MM-DD') || '</dVal>'),
           '<dVenc>2024-06-09</dVenc>', '<dVenc>' || TO_CHAR(DATA_EMISSAO + 30, 'YYYY-MM-DD') || '</dVenc>'),
           '<dVenc>2024-07-09</dVenc>', '<dVenc>' || TO_CHAR(DATA_EMISSAO + 60, 'YYYY-MM-DD') || '</dVenc>'),
           '<dVenc>2024-08-08</dVenc>', '<dVenc>' || TO_CHAR(DATA_EMISSAO + 90, 'YYYY-MM-DD') || '</dVenc>'),
       NUMERO_PROTOCOLO = '135' || TO_CHAR(DATA_EMISSAO, 'YY') || '0000123456'
 WHERE ID_NOTA_FISCAL = 74001;
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO,
  SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_SAIDA, VALOR_TOTAL, PESO_BRUTO)
  VALUES (74001, 65, 74001, 74001, 74001, 74001, 'A', 'I', TRUNC(SYSDATE), 7500.00, 2520.000);
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, PLACA_VEICULO, UF_PLACA,
  NUMERO_LACRE, CODIGO_MODALIDADE_FRETE, SEQUENCIAL_TRANSPORTADORA, OBSERVACOES)
  VALUES (74002, 65, TRUNC(SYSDATE) + 20/24, TRUNC(SYSDATE), 'A', 'KRV7A02', 'SP', 'LCR-74002', 0, 74001,
  'MDFE AUTORIZADO');
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO,
  SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) VALUES (74002, 74002, 65, 102, TRUNC(SYSDATE), 'F', 74002, 1);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR)
  VALUES (74002, 74002, 1, 2520);
-- The second document: the first one's XML with its own number, key and
-- protocol.
INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO,
  ORIGEM, ID_MODELO_DOCUMENTO_EFD, DATA_EMISSAO, DATA_SAIDA_ENTRADA, NOME_DEST, VALOR_TOTAL, CHAVE_ACESSO, ARQUIVO_NFE,
  NUMERO_PROTOCOLO)
  SELECT 74002, 65, 74002, 1, 'A', 1, 1, 'F', 55, DATA_EMISSAO, DATA_SAIDA_ENTRADA, 'ACOUGUE SAO JORGE ME', 7500.00,
         K.CHAVE,
         REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(ARQUIVO_NFE, CHAVE_ACESSO, K.CHAVE), '<nNF>12345</nNF>', '<nNF>12346</nNF>'),
                 '<cNF>00012345</cNF>', '<cNF>00012346</cNF>'),
                 '<cDV>' || SUBSTR(CHAVE_ACESSO, 44) || '</cDV>', '<cDV>' || SUBSTR(K.CHAVE, 44) || '</cDV>'),
                 NUMERO_PROTOCOLO, SUBSTR(NUMERO_PROTOCOLO, 1, 14) || '7'),
         SUBSTR(NUMERO_PROTOCOLO, 1, 14) || '7'
    FROM KORVA_NFE.NOTA_FISCAL,
         (SELECT KORVA_FIS.CHAVE_ACESSO_FORMA_EMISSAO('35' || TO_CHAR(DATA_EMISSAO, 'YYMM') || '12345678000190' ||
                   '55001' || LPAD(12346, 9, '0') || '1' || '00012346' || '0', 1) CHAVE
            FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 74001) K
   WHERE ID_NOTA_FISCAL = 74001;
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO,
  SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_SAIDA, VALOR_TOTAL, PESO_BRUTO)
  VALUES (74002, 65, 74002, 74002, 74002, 74002, 'A', 'I', TRUNC(SYSDATE), 7500.00, 2520.000);
-- Both authorised at the receipt time their protocols record.
UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_AUTORIZACAO = DATA_EMISSAO + (8 * 3600 + 16 * 60 + 42) / 86400
 WHERE ID_NOTA_FISCAL IN (74001, 74002);
INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO_MDFE, CODIGO_EMPRESA, MODELO_CODIGO_DOCUMENTO, NUMERO_MDFE,
  SERIE, FORMA_EMISSAO, DATA_EMISSAO, EMITENTE_RAZAO_SOCIAL)
  VALUES (74002, 74002, 'A', 65, '58', 74002, 1, 1, TRUNC(SYSDATE) + 21/24, 'FRIGORIFICO DISTRIBUICAO LTDA');
INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL) VALUES (74002, 74002, 74002);
COMMIT;
